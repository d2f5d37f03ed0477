/*
 * Prints a pugixml tree into the member string out, walked by forEachNode. The enter callback
 * writes whole lines for leaf-like nodes and an opening line for block elements. The leave
 * callback writes the matching closing lines. print clears out first, so one printer can be reused
 * for several documents.
 */
#include "ofxXmlPrinter.h"

#include <cstdio>
#include <cstring>

namespace {
// Exactly one child and it is plain text: a CDATA child, or text beside a comment, makes the
// element a block.
bool holdsOnlyText(const pugi::xml_node& element) {
    pugi::xml_node child = element.first_child();
    return child && child.type() == pugi::node_pcdata && !child.next_sibling();
}

// An element whose children go on lines of their own, followed by a closing line.
bool opensBlock(const pugi::xml_node& node) {
    // An element without children is no block and prints as <NAME />.
    return node.type() == pugi::node_element && node.first_child() && !holdsOnlyText(node);
}
}  // namespace

std::string ofxXmlPrinter::print(const pugi::xml_document& document) {
    out.clear();
    forEachNode(
        document,
        [this](const pugi::xml_node& node, int depth) {
            startLine(depth);
            if (!opensBlock(node)) {
                printNode(node);
                // Returning false keeps the walk out of the children, whose text printNode has
                // already written inline.
                return false;
            }
            printOpeningTag(node);
            // printOpeningTag leaves the tag open for its attributes; this closes it and ends the
            // line.
            out += ">\n";
            return true;
        },
        [this](const pugi::xml_node& element, int depth) {
            startLine(depth);
            printClosingTag(element);
            out += '\n';
        });
    return out;
}

void ofxXmlPrinter::printNode(const pugi::xml_node& node) {
    switch (node.type()) {
    case pugi::node_element:
        printOpeningTag(node);
        if (holdsOnlyText(node)) {
            out += '>';
            // This gives, for example, <a>1</a> on one line.
            printEscaped(node.first_child().value());
            printClosingTag(node);
        } else {
            out += " />";
        }
        break;
    case pugi::node_pcdata: printEscaped(node.value()); break;
    // CDATA and comment values are written raw, since entities inside them would read back as
    // literal text.
    case pugi::node_cdata: out += "<![CDATA[" + std::string(node.value()) + "]]>"; break;
    case pugi::node_comment: out += "<!--" + std::string(node.value()) + "-->"; break;
    case pugi::node_declaration: printDeclaration(node); break;
    case pugi::node_doctype: out += "<!DOCTYPE " + std::string(node.value()) + '>'; break;
    case pugi::node_pi:
        out += "<?" + std::string(node.name());
        // An instruction with an empty value gets no space: "<?name?>".
        if (*node.value()) out += ' ' + std::string(node.value());
        out += "?>";
        break;
    default: break;
    }
    // Every node printed this way ends its own line, so print's enter callback adds no newline
    // after it.
    out += '\n';
}

// A value holding a double quote is put in single quotes.
void ofxXmlPrinter::printOpeningTag(const pugi::xml_node& element) {
    out += '<';
    out += element.name();
    for (const pugi::xml_attribute& attribute : element.attributes()) {
        // A value holding a double quote takes single quotes; printEscaped still writes both quote
        // characters as entities.
        const char quote = std::strchr(attribute.value(), '"') ? '\'' : '"';
        out += ' ';
        out += attribute.name();
        out += '=';
        out += quote;
        printEscaped(attribute.value());
        out += quote;
    }
}

// Only the three pseudo-attributes a declaration may have, in their fixed order.
void ofxXmlPrinter::printDeclaration(const pugi::xml_node& declaration) {
    out += "<?xml";
    for (const char* name : {"version", "encoding", "standalone"}) {
        const char* value = declaration.attribute(name).value();
        // A missing or empty pseudo-attribute is left out, so a declaration with none prints as
        // "<?xml ?>".
        if (!*value) continue;
        out += ' ' + std::string(name) + "=\"";
        printEscaped(value);
        out += '"';
    }
    out += " ?>";
}

void ofxXmlPrinter::printEscaped(const char* text) {
    for (const char* c = text; *c; ++c) {
        switch (*c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default:
            // Control bytes become hexadecimal references, so that they read back as the same
            // characters: a tab prints as "&#x09;".
            if (static_cast<unsigned char>(*c) < 32) {
                char reference[8];
                std::snprintf(reference, sizeof(reference), "&#x%02X;", *c);
                out += reference;
            } else {
                out += *c;
            }
        }
    }
}

void ofxXmlPrinter::printClosingTag(const pugi::xml_node& element) {
    // Closes either a block element, on its own line, or a text-only element after its text.
    out += "</" + std::string(element.name()) + '>';
}

// Four blanks a level below the top.
void ofxXmlPrinter::startLine(int depth) { out.append(static_cast<size_t>(depth - 1) * 4, ' '); }
