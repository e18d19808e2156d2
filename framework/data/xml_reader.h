// A small bounded XML reader: UTF-8 text in, a tree of elements out, or an error naming line and column.
//
// Read: one root element; attributes in single or double quotes; character data and CDATA sections; the five
// predefined entities and decimal or hexadecimal character references; comments and processing instructions
// (skipped); an optional UTF-8 byte-order mark and declaration. Line ends are normalised to "\n", and
// whitespace inside attribute values to spaces, as XML prescribes. Refused: document type declarations (so no
// entity of a document can expand), other encodings than UTF-8, malformed markup, duplicate attributes,
// mismatched end tags, and anything beyond the limits.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quillon {

struct XmlAttribute {
  std::string name;
  std::string value;
};

struct XmlElement {
  std::string name;
  std::vector<XmlAttribute> attributes;  // in document order
  std::vector<XmlElement> children;      // child elements, in document order
  // The character data directly inside the element (text and CDATA, entities resolved), joined in order;
  // whitespace between child elements is part of it.
  std::string text;

  // The value of the named attribute (exact name), or none.
  const std::string* FindAttribute(std::string_view attributeName) const;
};

struct XmlLimits {
  std::size_t maxInputBytes = 16u << 20;
  std::size_t maxDepth = 64;
  std::size_t maxElements = 1u << 18;
  std::size_t maxAttributesPerElement = 64;
  std::size_t maxNameBytes = 256;
};

struct XmlReadResult {
  std::optional<XmlElement> root;  // none on failure
  std::string error;               // "line L, column C: what", empty on success

  bool ok() const { return root.has_value(); }
};

XmlReadResult ReadXml(std::string_view text, const XmlLimits& limits = {});

}  // namespace Quillon
