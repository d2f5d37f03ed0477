#pragma once

#include <pugixml.hpp>

#include <string>

// Prints a document in the layout the settings files have always had: every node on a line of
// its own, children indented by four blanks a level, an element holding only text on one line,
// an empty element as <NAME />. Everything printed reads back as the same tree.
class ofxXmlPrinter {
public:
    std::string print(const pugi::xml_document& document);

    // Visits every node below the root in document order, without recursion: a document may
    // nest deeper than the stack would allow. enter(node, depth), depth 1 at the top, answers
    // whether to go into the node's children; leave(node, depth) follows the last of them.
    // The printer's walk, and the reader's too.
    template <class Enter, class Leave>
    static void forEachNode(const pugi::xml_node& root, Enter enter, Leave leave) {
        pugi::xml_node node = root.first_child();
        int depth = 1;
        while (node) {
            if (enter(node, depth) && node.first_child()) {
                node = node.first_child();
                ++depth;
                continue;
            }
            while (!node.next_sibling() && depth > 1) {
                node = node.parent();
                --depth;
                leave(node, depth);
            }
            node = node.next_sibling();
        }
    }

private:
    void printNode(const pugi::xml_node& node);
    void printOpeningTag(const pugi::xml_node& element);
    void printDeclaration(const pugi::xml_node& declaration);
    void printEscaped(const char* text);
    void printClosingTag(const pugi::xml_node& element);
    void startLine(int depth);

    std::string out;
};
