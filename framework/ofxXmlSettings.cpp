#include "ofxXmlSettings.h"

#include "ofUtils.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::vector<std::string> splitPath(const std::string& tag) {
    std::vector<std::string> names;
    std::istringstream steps(tag);
    std::string name;
    while (std::getline(steps, name, ':')) names.push_back(name);
    return names;
}

TiXmlElement* nthChild(TiXmlNode* parent, const std::string& name, int which) {
    TiXmlElement* child = parent->FirstChildElement(name.c_str());
    for (int i = 0; child && i < which; ++i) child = child->NextSiblingElement(name.c_str());
    return child;
}

TiXmlElement* appendChild(TiXmlNode* parent, const std::string& name) {
    return parent->InsertEndChild(TiXmlElement(name.c_str()))->ToElement();
}

// A read error (a folder in the file's place, an I/O fault) counts as a file that cannot be
// opened, so the document is left as it was.
bool readWholeFile(const std::string& path, std::string& contents) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char block[65536];
    ssize_t n;
    while ((n = read(fd, block, sizeof(block))) > 0) contents.append(block, static_cast<size_t>(n));
    close(fd);
    return n == 0;
}

// TinyXML parses nested elements by recursion, so a file of endless opening tags would
// overflow the stack; a settings file needs two levels.
const int deepestNesting = 256;

std::string::size_type skipPast(const std::string& text, std::string::size_type from,
                                const char* end) {
    std::string::size_type found = text.find(end, from);
    return found == std::string::npos ? found : found + std::strlen(end);
}

// The '>' that closes the tag opened before `from`; quoted attribute values may hold one.
std::string::size_type endOfTag(const std::string& text, std::string::size_type from) {
    for (std::string::size_type i = from; i < text.size(); ++i) {
        if (text[i] == '>') return i;
        if (text[i] == '"' || text[i] == '\'') i = text.find(text[i], i + 1);
        if (i == std::string::npos) break;
    }
    return std::string::npos;
}

// How deep elements nest in the text; comments, CDATA sections, declarations and processing
// instructions hold no elements.
bool nestsTooDeep(const std::string& text) {
    int depth = 0;
    std::string::size_type i = 0;
    while (i < text.size() && (i = text.find('<', i)) != std::string::npos) {
        if (text.compare(i, 4, "<!--") == 0) {
            i = skipPast(text, i + 4, "-->");
        } else if (text.compare(i, 9, "<![CDATA[") == 0) {
            i = skipPast(text, i + 9, "]]>");
        } else if (text.compare(i, 2, "<?") == 0 || text.compare(i, 2, "<!") == 0) {
            i = skipPast(text, i + 2, ">");
        } else if (text.compare(i, 2, "</") == 0) {
            depth = std::max(0, depth - 1);
            i = skipPast(text, i + 2, ">");
        } else {
            std::string::size_type end = endOfTag(text, i + 1);
            if (end == std::string::npos || text[end - 1] != '/') ++depth;
            if (depth > deepestNesting) return true;
            i = end == std::string::npos ? end : end + 1;
        }
    }
    return false;
}

// Renaming over a file needs only its folder's permission; a file made read-only must stay
// as it is.
bool mayReplace(const std::string& path) {
    return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 || errno == ENOENT;
}

// A link is followed, as a plain write would: the linked file gets the content, the link stays.
std::string followLinks(const std::string& path) {
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved) return path;
    std::string target = resolved;
    std::free(resolved);
    return target;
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

bool replaceFile(const std::string& path, const std::string& text) {
    if (!mayReplace(path)) return false;
    std::string temporary = path + ".XXXXXX";
    int fd = mkstemp(&temporary[0]);
    if (fd < 0) return false;
    bool written = fchmod(fd, permissionsFor(path)) == 0 && writeAll(fd, text) && fsync(fd) == 0;
    written = close(fd) == 0 && written;
    if (written && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    unlink(temporary.c_str());
    return false;
}
}  // namespace

ofxXmlSettings::ofxXmlSettings() = default;

bool ofxXmlSettings::loadFile(const std::string& fileName) {
    std::string contents;
    if (!readWholeFile(ofToDataPath(fileName), contents)) return false;
    document.Clear();
    if (nestsTooDeep(contents)) return false;
    document.Parse(contents.c_str());
    return !document.Error();
}

bool ofxXmlSettings::saveFile(const std::string& fileName) {
    TiXmlPrinter printer;
    document.Accept(&printer);
    return replaceFile(followLinks(ofToDataPath(fileName)), printer.Str());
}

double ofxXmlSettings::getValue(const std::string& tag, double defaultValue, int which) {
    TiXmlElement* element = findElement(tag, which);
    if (!element || !element->FirstChild() || !element->FirstChild()->ToText()) return defaultValue;
    return std::strtod(element->FirstChild()->Value(), nullptr);
}

void ofxXmlSettings::setValue(const std::string& tag, double value, int which) {
    TiXmlElement* element = findOrCreateElement(tag, which);
    if (!element) return;
    char text[512];
    std::snprintf(text, sizeof(text), "%f", value);
    element->Clear();
    element->InsertEndChild(TiXmlText(text));
}

void ofxXmlSettings::addValue(const std::string& tag, const std::string& text) {
    appendChild(&document, tag)->InsertEndChild(TiXmlText(text.c_str()));
}

void ofxXmlSettings::clear() { document.Clear(); }

TiXmlElement* ofxXmlSettings::findElement(const std::string& tag, int which) {
    std::vector<std::string> names = splitPath(tag);
    if (names.empty()) return nullptr;
    TiXmlNode* parent = &document;
    for (size_t i = 0; parent && i < names.size(); ++i) {
        parent = nthChild(parent, names[i], i + 1 == names.size() ? which : 0);
    }
    return parent ? parent->ToElement() : nullptr;
}

TiXmlElement* ofxXmlSettings::findOrCreateElement(const std::string& tag, int which) {
    std::vector<std::string> names = splitPath(tag);
    if (names.empty()) return nullptr;
    TiXmlNode* parent = &document;
    for (size_t i = 0; i < names.size(); ++i) {
        bool last = i + 1 == names.size();
        TiXmlElement* child = nthChild(parent, names[i], last ? which : 0);
        parent = child ? child : appendChild(parent, names[i]);
    }
    return parent->ToElement();
}
