#pragma once

#include <pugixml.hpp>

#include <string>

// Prints a document in the layout the settings files have always had: every node on a line of
// its own, children indented by four blanks a level, an element holding only text on one line,
// an empty element as <NAME />. Everything printed reads back as the same tree.
class ofxXmlPrinter {
public:
    std::string print(const pugi::xml_document& document);

private:
    void printNode(const pugi::xml_node& node);
    void printOpeningTag(const pugi::xml_node& element);
    void printDeclaration(const pugi::xml_node& declaration);
    void printEscaped(const char* text);
    void startLine();

    std::string out;
    int depth = 0;
};
