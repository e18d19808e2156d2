// Writes an element tree as an XML document: the UTF-8 declaration, one element per line indented with one
// TAB per level, lines ended by "\n", no byte-order mark.
#pragma once

#include <string>

#include "framework/data/xml_reader.h"

namespace Quillon {

// An element without children is written on one line ("<a x=\"1\">text</a>", or "<a x=\"1\" />" when it
// has no text either). An element with children has its start tag, each child and its end tag on lines of
// their own; its own text is then not written (the tree's readers keep such whitespace only between
// children). ReadXml gives back the same names, attributes and texts.
std::string WriteXmlDocument(const XmlElement& root);

}  // namespace Quillon
