#include "ofxXmlSettings.h"

#include "ofPlainFile.h"
#include "ofUtils.h"
#include "ofxXmlPrinter.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Comments, declarations and the like are kept so that a hand-edited file is written back as
// it was; a text of blanks alone is kept too, since a log line may be just that.
const unsigned parseOptions = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol |
                              pugi::parse_comments | pugi::parse_declaration |
                              pugi::parse_doctype | pugi::parse_pi |
                              pugi::parse_ws_pcdata_single;

// Printing indents every level, so a document nested without bound would print without bound;
// a settings file needs two levels.
const int deepestNesting = 256;

// Split at every ":", empty steps included, so that "A::B" is seen as a path with a gap.
std::vector<std::string> splitPath(const std::string& tag) {
    std::vector<std::string> names(1);
    for (char c : tag) {
        if (c == ':') {
            names.emplace_back();
        } else {
            names.back() += c;
        }
    }
    return names;
}

// ASCII as XML has it, whatever the locale; bytes of UTF-8 sequences pass, as the parser
// reads them.
bool isNameStart(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80;
}

bool isNameCharacter(unsigned char c) {
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool isValidName(const std::string& name) {
    if (name.empty() || !isNameStart(static_cast<unsigned char>(name[0]))) return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return isNameCharacter(static_cast<unsigned char>(c)); });
}

pugi::xml_node nthChild(const pugi::xml_node& parent, const std::string& name, int which) {
    which = std::max(0, which);
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && name == child.name() && which-- == 0) {
            return child;
        }
    }
    return pugi::xml_node();
}

// The white space of XML.
const char* const blanks = " \t\n\r";

bool isBlank(const char* text) { return text[std::strspn(text, blanks)] == '\0'; }

// Looks at every node, goes into every element, and has nothing to do after one.
template <class Visit>
void forEachNode(const pugi::xml_node& root, Visit visit) {
    ofxXmlPrinter::forEachNode(
        root,
        [&](const pugi::xml_node& node, int depth) {
            visit(node, depth);
            return true;
        },
        [](const pugi::xml_node&, int) {});
}

bool nestsTooDeep(const pugi::xml_document& document) {
    bool tooDeep = false;
    forEachNode(document, [&](const pugi::xml_node& node, int depth) {
        if (node.type() == pugi::node_element && depth > deepestNesting) tooDeep = true;
    });
    return tooDeep;
}

std::string trimmed(const std::string& text) {
    std::string::size_type first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// A text beside other nodes carries the indentation of the lines around it, which the printer
// writes afresh; white space alone that spans lines is layout too. A text that is an element's
// only content is kept exactly as written.
void dropLayout(pugi::xml_document& document) {
    std::vector<pugi::xml_node> layout;
    forEachNode(document, [&](const pugi::xml_node& node, int) {
        if (node.type() != pugi::node_pcdata) return;
        if (node.previous_sibling() || node.next_sibling()) {
            std::string text = trimmed(node.value());
            if (text.empty()) {
                layout.push_back(node);
            } else {
                pugi::xml_node(node).set_value(text.c_str());
            }
        } else if (isBlank(node.value()) && std::strchr(node.value(), '\n')) {
            layout.push_back(node);
        }
    });
    for (pugi::xml_node& node : layout) node.parent().remove_child(node);
}

enum class parseOutcome { elements, noElement, damaged };

// Reads the text into the document, which keeps what was read before a fault; a document
// nested too deep is emptied. White space alone is a document with nothing in it.
parseOutcome parse(pugi::xml_document& document, const std::string& text) {
    pugi::xml_parse_result result =
        document.load_buffer(text.data(), text.size(), parseOptions, pugi::encoding_utf8);
    if (nestsTooDeep(document)) {
        document.reset();
        return parseOutcome::damaged;
    }
    dropLayout(document);
    // XML holds no zero byte, and what follows one is not read.
    if (text.find('\0') != std::string::npos) return parseOutcome::damaged;
    if (result.status == pugi::status_ok) return parseOutcome::elements;
    // Text outside any element is not read either, so a file of nothing else is damaged.
    if (result.status == pugi::status_no_document_element &&
        (document.first_child() || isBlank(text.c_str()))) {
        return parseOutcome::noElement;
    }
    return parseOutcome::damaged;
}

// What reaches the disk must be what was printed and must load again.
bool readsBack(const std::string& path, const std::string& text) {
    std::string contents;
    pugi::xml_document scratch;
    return ofPlainFile(path).readAll(contents, text.size()) && contents == text &&
           parse(scratch, contents) != parseOutcome::damaged;
}

// Renaming over a file needs only its folder's permission; a file made read-only must stay
// as it is.
bool mayReplace(const std::string& path) {
    return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 || errno == ENOENT;
}

// The most links followed in a row, as the kernel allows; a longer chain is taken as a loop.
const int mostLinks = 40;

// What a link names, or "" when the path is no link.
std::string linkText(const std::string& path) {
    std::vector<char> text(256);
    for (;;) {
        const ssize_t n = readlink(path.c_str(), text.data(), text.size());
        if (n < 0) return "";
        if (size_t(n) < text.size()) return std::string(text.data(), size_t(n));
        text.resize(text.size() * 2);
    }
}

// A link is followed to its last target, as a plain write would, also when that target does
// not exist yet (a file kept on a drive that is not there): the target gets the content, in its
// own folder, and the link stays. A relative target lies in the folder of its link. A loop ends
// on a link, which is then not replaced.
std::string followLinks(std::string path) {
    for (int followed = 0; followed < mostLinks; ++followed) {
        const std::string target = linkText(path);
        if (target.empty()) return path;
        const std::string::size_type slash = path.rfind('/');
        const bool relative = target[0] != '/' && slash != std::string::npos;
        path = relative ? path.substr(0, slash + 1) + target : target;
    }
    return path;
}

// A replaced file keeps its permissions; a new one gets what the umask allows.
mode_t permissionsFor(const std::string& path) {
    struct stat old;
    if (stat(path.c_str(), &old) == 0) return old.st_mode & 07777;
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
        ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n < 0) return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

// A device, a FIFO or a folder behind the name is never replaced by a file, nor a link.
bool replaceFile(const std::string& path, const std::string& text) {
    if (ofPlainFile::kindOf(path) == ofPlainFile::notPlain || ofPlainFile::isLink(path) ||
        !mayReplace(path)) {
        return false;
    }
    std::string temporary = path + ".XXXXXX";
    int fd = mkstemp(&temporary[0]);
    if (fd < 0) return false;
    bool written = fchmod(fd, permissionsFor(path)) == 0 && writeAll(fd, text) && fsync(fd) == 0;
    written = close(fd) == 0 && written && readsBack(temporary, text);
    if (written && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    unlink(temporary.c_str());
    return false;
}
}  // namespace

ofxXmlSettings::ofxXmlSettings() = default;

// A file that cannot be opened, or cannot be read to its end, leaves the document as it was.
bool ofxXmlSettings::loadFile(const std::string& fileName) {
    fault = noFault;
    ofPlainFile file(ofToDataPath(fileName));
    std::string contents;
    if (file.found() == ofPlainFile::notPlain) fault = refused;
    if (!file.isOpen()) return false;
    if (!file.readAll(contents, largestFile)) {
        fault = refused;
        return false;
    }
    parseOutcome outcome = parse(document, contents);
    if (outcome == parseOutcome::damaged) fault = damaged;
    // A file of comments alone loads; one of nothing at all does not.
    return outcome == parseOutcome::elements ||
           (outcome == parseOutcome::noElement && document.first_child());
}

ofxXmlSettings::fileFault ofxXmlSettings::lastFileFault() const { return fault; }

bool ofxXmlSettings::saveFile(const std::string& fileName) {
    return replaceFile(followLinks(ofToDataPath(fileName)), ofxXmlPrinter().print(document));
}

// A text of blanks alone holds no number.
double ofxXmlSettings::getValue(const std::string& tag, double defaultValue, int which) {
    pugi::xml_node text = findElement(tag, which).first_child();
    bool isText = text.type() == pugi::node_pcdata || text.type() == pugi::node_cdata;
    if (!isText || isBlank(text.value())) return defaultValue;
    return std::strtod(text.value(), nullptr);
}

void ofxXmlSettings::setValue(const std::string& tag, double value, int which) {
    if (!isValidTag(tag)) return;
    pugi::xml_node element = findOrCreateElement(tag, which);
    char text[512];
    std::snprintf(text, sizeof(text), "%f", value);
    element.remove_children();
    element.append_child(pugi::node_pcdata).set_value(text);
}

void ofxXmlSettings::addValue(const std::string& tag, const std::string& text) {
    if (!isValidTag(tag)) return;
    document.append_child(tag.c_str()).append_child(pugi::node_pcdata).set_value(text.c_str());
}

void ofxXmlSettings::clear() { document.reset(); }

bool ofxXmlSettings::isValidTag(const std::string& tag) {
    std::vector<std::string> names = splitPath(tag);
    return std::all_of(names.begin(), names.end(), isValidName);
}

pugi::xml_node ofxXmlSettings::findElement(const std::string& tag, int which) {
    std::vector<std::string> names = splitPath(tag);
    pugi::xml_node parent = document;
    for (size_t i = 0; parent && i < names.size(); ++i) {
        parent = nthChild(parent, names[i], i + 1 == names.size() ? which : 0);
    }
    return parent;
}

pugi::xml_node ofxXmlSettings::findOrCreateElement(const std::string& tag, int which) {
    std::vector<std::string> names = splitPath(tag);
    pugi::xml_node parent = document;
    for (size_t i = 0; i < names.size(); ++i) {
        pugi::xml_node child = nthChild(parent, names[i], i + 1 == names.size() ? which : 0);
        parent = child ? child : parent.append_child(names[i].c_str());
    }
    return parent;
}
