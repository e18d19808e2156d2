/*
 * Pins down ReadXml, WriteXmlDocument and the two escape functions by exact results. The reader
 * tests pass small documents and compare either the resulting tree or the full error string,
 * including the line and column it names. The writer test builds a tree by hand, compares the
 * written bytes and feeds them back to ReadXml, so reader and writer have to agree on escaping. A
 * change to an error's wording or to the place it reports fails here.
 */
#include "framework/data/xml_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/data/xml_escape.h"
#include "framework/data/xml_writer.h"

namespace Quillon {
namespace {

// The input mixes a byte-order mark, declaration, comment, both quote styles, CDATA and a
// processing instruction. The comment, the instruction and the whitespace between elements add no
// children, so the root has exactly two.
TEST(XmlReaderTest, ReadsElementsAttributesAndTextInDocumentOrder) {
  const XmlReadResult result = ReadXml(
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
      "<!-- tables -->\n"
      "<Dbf>\n"
      "\t<Column name='ID' type=\"INT\"/>\n"
      "\t<Record><Field column=\"ID\">5</Field><Field column=\"Text\">a &lt;b&gt; &amp; &#x41;&#66;"
      "<![CDATA[<raw>]]></Field></Record>\n"
      "<?pi ignored?></Dbf>\n");
  ASSERT_TRUE(result.ok()) << result.error;
  const XmlElement& root = *result.root;
  EXPECT_EQ(root.name, "Dbf");
  ASSERT_EQ(root.children.size(), 2u);
  const XmlElement& column = root.children[0];
  EXPECT_EQ(column.name, "Column");
  // ASSERT rather than EXPECT, because the next line dereferences the pointer and FindAttribute
  // returns null for an absent name.
  ASSERT_NE(column.FindAttribute("name"), nullptr);
  EXPECT_EQ(*column.FindAttribute("name"), "ID");
  EXPECT_EQ(*column.FindAttribute("type"), "INT");
  EXPECT_EQ(column.FindAttribute("comment"), nullptr);
  const XmlElement& record = root.children[1];
  ASSERT_EQ(record.children.size(), 2u);
  EXPECT_EQ(record.children[0].text, "5");
  // Named references, a hexadecimal one (x41 is A), a decimal one (66 is B) and the CDATA section
  // join into one string. Markup inside the CDATA stays literal.
  EXPECT_EQ(record.children[1].text, "a <b> & AB<raw>");
}

// In the attribute a literal tab becomes a space and "\r\n" becomes one space, not two, while the
// line feed written as &#10; survives. In text, "\r\n" and a lone "\r" both become "\n".
TEST(XmlReaderTest, NormalisesLineEndsAndAttributeWhitespace) {
  const XmlReadResult result = ReadXml("<a v=\"x\ty\r\nz&#10;\">one\r\ntwo\rthree</a>");
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(*result.root->FindAttribute("v"), "x y z\n");
  EXPECT_EQ(result.root->text, "one\ntwo\nthree");
}

// Character data is taken in runs between markup, references and ']'; a reference is looked for up to its
// longest form.
TEST(XmlReaderTest, ReadsTextRunsAndReferencesUpToTheirBounds) {
  // Nine digits after "&#x" are still accepted, and the text on both sides of <b/> is joined into
  // one string.
  const XmlReadResult result = ReadXml("<a>x]y]]z&#x000000041;<b/>tail]</a>");
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.root->text, "x]y]]zAtail]");
  // One more leading zero makes ten digits, which is past the longest form, although the value
  // would still be 0x41.
  EXPECT_EQ(ReadXml("<a>&#x0000000041;</a>").error, "line 1, column 4: malformed entity reference");
  // Of the three brackets in columns 6 to 8, the first is plain text. The forbidden "]]>" starts
  // at the second, hence column 7.
  EXPECT_EQ(ReadXml("<a>ab]]]></a>").error, "line 1, column 7: \"]]>\" in character data");
  // The input has 7 characters, so the error points one past the end.
  EXPECT_EQ(ReadXml("<a>text").error, "line 1, column 8: unexpected end of input inside <a>");
}

// The column names the start of the offending piece: for the duplicate attribute it is the second
// x in column 10, not the tag. The UTF-8 and control-character cases report a line without a
// column.
TEST(XmlReaderTest, RefusesMalformedOrUnsafeDocumentsWithThePlace) {
  struct Case {
    std::string text;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"", "line 1, column 1: no root element"},
      {"<a>", "line 1, column 4: unexpected end of input inside <a>"},
      {"<a></b>", "line 1, column 4: end tag </b> does not match <a>"},
      {"<a x='1' x='2'/>", "line 1, column 10: duplicate attribute \"x\""},
      {"<a x=1/>", "line 1, column 6: expected a quoted value"},
      {"<a x='<'/>", "line 1, column 7: \"<\" in an attribute value"},
      {"<a>&bogus;</a>", "line 1, column 4: unknown entity \"&bogus;\""},
      {"<a>&#0;</a>", "line 1, column 4: character reference to a character XML does not allow"},
      {"<a>&#x110000;</a>", "line 1, column 4: character reference out of range"},
      {"<a>&amp</a>", "line 1, column 4: malformed entity reference"},
      {"<!DOCTYPE a [<!ENTITY e 'x'>]><a>&e;</a>",
       "line 1, column 1: document type declarations are not accepted"},
      {"<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>",
       "line 1, column 1: unsupported encoding \"UTF-16\""},
      {"<a/><b/>", "line 1, column 5: a second root element"},
      {"<a/>\ntext", "line 2, column 1: text outside the root element"},
      {"<a><!-- x -- y --></a>", "line 1, column 11: \"--\" inside a comment"},
      {"<a>]]></a>", "line 1, column 4: \"]]>\" in character data"},
      {"<a>\xC3\x28</a>", "line 1: bytes that are not UTF-8"},
      {"<a>\x01</a>", "line 1: a control character that XML does not allow"},
      {"<a><?xml version='1.0'?></a>", "line 1, column 4: misplaced XML declaration"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const XmlReadResult result = ReadXml(c.text);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error, c.error);
  }
}

// Limits are set low so that short inputs cross them, and each failing case crosses a single one.
// The fourth nested element, for instance, breaks maxDepth 3 but still fits maxElements 4.
TEST(XmlReaderTest, StopsAtItsLimits) {
  XmlLimits limits;
  limits.maxDepth = 3;
  limits.maxElements = 4;
  limits.maxAttributesPerElement = 1;
  limits.maxNameBytes = 4;
  limits.maxInputBytes = 64;
  struct Case {
    std::string text;
    std::string error;
  };
  // An empty error means the document is accepted: three levels are exactly at the depth limit.
  // The 64 letters plus 7 bytes of tags make 71 bytes, over maxInputBytes, and that error carries
  // no position.
  const std::vector<Case> cases = {
      {"<a><b><c/></b></a>", ""},
      {"<a><b><c><d/></c></b></a>", "line 1, column 10: elements nested too deeply"},
      {"<a><b/><b/><b/><b/></a>", "line 1, column 16: too many elements"},
      {"<a x='1' y='2'/>", "line 1, column 10: too many attributes"},
      {"<abcde/>", "line 1, column 6: name too long"},
      {"<a>" + std::string(64, 'x') + "</a>", "the document is larger than 64 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const XmlReadResult result = ReadXml(c.text, limits);
    EXPECT_EQ(result.error, c.error);
  }
}

TEST(XmlWriterTest, WritesIndentedDocumentThatReadsBack) {
  // The braces fill name, attributes, children and text, in that order.
  XmlElement root{"Dbf", {}, {}, {}};
  root.children.push_back(XmlElement{"Column", {{"name", "ID"}, {"type", "INT"}}, {}, {}});
  XmlElement record{"Record", {}, {}, {}};
  record.children.push_back(XmlElement{"Field", {{"column", "Text"}}, {}, "a<b>&\"c\"\r\n"});
  record.children.push_back(XmlElement{"Field", {{"column", "Tab\t\"q\""}}, {}, ""});
  root.children.push_back(record);

  const std::string written = WriteXmlDocument(root);
  EXPECT_EQ(written,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<Dbf>\n"
            "\t<Column name=\"ID\" type=\"INT\" />\n"
            "\t<Record>\n"
            "\t\t<Field column=\"Text\">a&lt;b&gt;&amp;\"c\"&#xD;\n</Field>\n"
            "\t\t<Field column=\"Tab&#x9;&quot;q&quot;\" />\n"
            "\t</Record>\n"
            "</Dbf>\n");

  const XmlReadResult reread = ReadXml(written);
  ASSERT_TRUE(reread.ok()) << reread.error;
  // Index 1 is the Record element, since Column was pushed first. Its fields show that the
  // carriage return and the tab come back unchanged because they were written as references.
  const XmlElement& fields = reread.root->children[1];
  EXPECT_EQ(fields.children[0].text, "a<b>&\"c\"\r\n");
  EXPECT_EQ(*fields.children[1].FindAttribute("column"), "Tab\t\"q\"");
}

// Content keeps quotes and line feeds as they are. Attributes escape the quote, tab, line feed and
// carriage return too, since a reader would otherwise turn that whitespace into spaces.
TEST(XmlEscapeTest, EscapesContentAndAttributes) {
  EXPECT_EQ(EscapeXmlText("a < b && c > \"d\"\n"), "a &lt; b &amp;&amp; c &gt; \"d\"\n");
  EXPECT_EQ(EscapeXmlAttribute("a<\"b\"\t\n\r"), "a&lt;&quot;b&quot;&#x9;&#xA;&#xD;");
}

}  // namespace
}  // namespace Quillon
