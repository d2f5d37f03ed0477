/*
 * Exercises ofxXmlSettings against real files: how values are printed and read back, what a load
 * keeps or replaces, how a save replaces a file (permissions, links, failures, leftovers), and
 * which tags and texts survive. SetUp points the framework's data root at a fresh folder, so the
 * relative names given to loadFile and saveFile land there, and pathOf, write and read reach the
 * same files directly. TearDown points the root back and gives the owner full rights before
 * removing the folder, because some tests leave it read-only. Saves that must run as another user
 * or under a file size limit go through saveInChild, which forks.
 */
#include "oddFiles.h"
#include "ofUtils.h"
#include "ofxXmlSettings.h"
#include "temporaryFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// A data folder of its own for each test.
class ofxXmlSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The same folder serves as the data root and as the base that pathOf joins names onto.
        folder = makeTemporaryFolder("xmlSettings");
        ofSetDataPathRoot(folder);
    }
    void TearDown() override {
        // Pointing the root away first means no later name resolves into a folder that is about to
        // be deleted.
        ofSetDataPathRoot("data/");
        // Tests that strip the folder's write bits would otherwise make remove_all fail on its
        // entries.
        fs::permissions(folder, fs::perms::owner_all);
        fs::remove_all(folder);
    }

    // Names may hold subfolders ("shared/s.xml"); "" gives the folder itself with a trailing
    // slash, which directory_iterator accepts.
    std::string pathOf(const std::string& name) const { return folder + "/" + name; }

    void write(const std::string& name, const std::string& text) const {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before any load that follows; binary mode keeps "\r\n" and zero bytes exactly
        // as given.
        std::ofstream(pathOf(name), std::ios::binary) << text;
    }

    std::string read(const std::string& name) const {
        // Binary mode makes comparisons see every byte; a file that cannot be opened reads as an
        // empty string.
        std::ifstream in(pathOf(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string folder;
};

// Elements nested so many levels deep, each closed.
std::string nested(int levels) {
    std::string text;
    // For example nested(2) gives "<a><a></a></a>".
    for (int i = 0; i < levels; ++i) text += "<a>";
    for (int i = 0; i < levels; ++i) text += "</a>";
    return text;
}

// Runs a save in a child process so that what it changes (user, limits) stays there.
// The child's exit status is the save's result.
template <class Prepare>
bool saveInChild(ofxXmlSettings& settings, const std::string& name, Prepare prepare) {
    // fork gives the child its own copy of the settings object, so the prepare step and the save
    // change only the child while the parent keeps its user and limits.
    pid_t child = fork();
    if (child == 0) {
        prepare();
        // _exit skips the child's exit handlers and static destructors, so the test program's
        // shared state is not torn down from the child.
        _exit(settings.saveFile(name) ? 0 : 1);
    }
    // A child killed by a signal is not WIFEXITED, and a prepare step that exits with 2 has a
    // nonzero status, so both read as a failed save.
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}  // namespace

TEST_F(ofxXmlSettingsTest, freshDocumentIsPrintedWithFourBlanksAnIndentAndSixDecimals) {
    ofxXmlSettings settings;
    // Every value is printed with six decimals and children are indented four blanks per level, so
    // 0.0000004 becomes 0.000000 and 1e7 is printed in full as 10000000.000000.
    settings.setValue("PIXEL:val_0", 7);
    settings.setValue("TIMING:val_0", 0.0000004);
    settings.setValue("PAD:val_0", -3.25);
    settings.setValue("PAD:val_1", 1e7);
    settings.setValue("A:B:C", 0.5);
    // Setting an existing path changes its value in place: PIXEL keeps one val_0, now 8, and stays
    // first in the file.
    settings.setValue("PIXEL:val_0", 8);
    ASSERT_TRUE(settings.saveFile("controlPanelSettings.xml"));
    EXPECT_EQ(read("controlPanelSettings.xml"),
              "<PIXEL>\n"
              "    <val_0>8.000000</val_0>\n"
              "</PIXEL>\n"
              "<TIMING>\n"
              "    <val_0>0.000000</val_0>\n"
              "</TIMING>\n"
              "<PAD>\n"
              "    <val_0>-3.250000</val_0>\n"
              "    <val_1>10000000.000000</val_1>\n"
              "</PAD>\n"
              "<A>\n"
              "    <B>\n"
              "        <C>0.500000</C>\n"
              "    </B>\n"
              "</A>\n");

    // A fresh object reads the file back; the tiny value was rounded away at six decimals, so
    // TIMING reads 0.
    ofxXmlSettings reread;
    ASSERT_TRUE(reread.loadFile("controlPanelSettings.xml"));
    EXPECT_DOUBLE_EQ(reread.getValue("PIXEL:val_0", -1), 8);
    EXPECT_DOUBLE_EQ(reread.getValue("PAD:val_0", -1), -3.25);
    EXPECT_DOUBLE_EQ(reread.getValue("PAD:val_1", -1), 1e7);
    EXPECT_DOUBLE_EQ(reread.getValue("A:B:C", -1), 0.5);
    EXPECT_DOUBLE_EQ(reread.getValue("TIMING:val_0", -1), 0);
}

TEST_F(ofxXmlSettingsTest, getValueTakesTheFirstOfANameAndFallsBackToTheDefault) {
    // X appears twice and the first X holds two val_0; E holds an empty val_0 and a val_1 with
    // only an element inside; T holds texts with junk or blanks around a number.
    write("s.xml",
          "<X><val_0>1</val_0><val_0>2</val_0></X>\n"
          "<X><val_0>3</val_0></X>\n"
          "<E><val_0></val_0><val_1><inner>4</inner></val_1></E>\n"
          "<T><val_0>abc</val_0><val_1>12.5xyz</val_1><val_2> -0.25 </val_2></T>\n");
    ofxXmlSettings settings;
    ASSERT_TRUE(settings.loadFile("s.xml"));
    struct Case {
        const char* tag;
        int which;
        double expected;
    };
    // which picks among same-named elements inside the first match: X:val_0 with which 1 gives 2,
    // and which 2 gives the default -1 even though the second X holds a third val_0. Empty or
    // element-only content gives the default; text reads as its leading number, so "abc" gives 0,
    // "12.5xyz" gives 12.5 and " -0.25 " gives -0.25.
    const Case cases[] = {
        {"X:val_0", 0, 1},  {"X:val_0", 1, 2},  {"X:val_0", 2, -1}, {"X:val_1", 0, -1},
        {"Y:val_0", 0, -1}, {"E:val_0", 0, -1}, {"E:val_1", 0, -1}, {"T:val_0", 0, 0},
        {"T:val_1", 0, 12.5}, {"T:val_2", 0, -0.25}, {"", 0, -1},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(settings.getValue(c.tag, -1, c.which), c.expected)
            << c.tag << " which " << c.which;
    }
}

TEST_F(ofxXmlSettingsTest, contentTheProgramDoesNotWriteSurvivesLoadAndSave) {
    // The declaration, the comment, OLD_PARAM and the attributed note with its escaped ampersand
    // must come back byte for byte; only PIXEL:val_0 changes, and NEW is appended after the
    // existing elements.
    write("s.xml",
          "<?xml version=\"1.0\" ?>\n"
          "<!-- tuned by hand -->\n"
          "<OLD_PARAM>\n    <val_0>3.000000</val_0>\n</OLD_PARAM>\n"
          "<PIXEL>\n    <note kind=\"x\">keep &amp; me</note>\n    <val_0>7</val_0>\n</PIXEL>\n");
    ofxXmlSettings settings;
    ASSERT_TRUE(settings.loadFile("s.xml"));
    settings.setValue("PIXEL:val_0", 9);
    settings.setValue("NEW:val_0", 1);
    ASSERT_TRUE(settings.saveFile("s.xml"));
    EXPECT_EQ(read("s.xml"),
              "<?xml version=\"1.0\" ?>\n"
              "<!-- tuned by hand -->\n"
              "<OLD_PARAM>\n    <val_0>3.000000</val_0>\n</OLD_PARAM>\n"
              "<PIXEL>\n    <note kind=\"x\">keep &amp; me</note>\n"
              "    <val_0>9.000000</val_0>\n</PIXEL>\n"
              "<NEW>\n    <val_0>1.000000</val_0>\n</NEW>\n");
}

TEST_F(ofxXmlSettingsTest, loadReplacesTheDocumentOnlyWhenTheFileCanBeOpened) {
    // A folder under an .xml name exists but cannot be read as a file.
    fs::create_directory(pathOf("folder.xml"));
    write("empty.xml", "");
    write("malformed.xml", "<A>\n    <val_0>3</val_0>\n</A>\n<B>\n    <val_0>4");
    // The bytes include zeros, so the length comes from sizeof less the terminator rather than
    // from the first zero.
    const char binary[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR<\xff\xfe</>&#;<<";
    write("binary.xml", std::string(binary, sizeof(binary) - 1));
    write("good.xml", "<A>\n    <val_0>3</val_0>\n</A>\n");
    // Nesting so deep that parsing it would overflow the stack.
    std::string deep;
    // Only opening tags, 100000 levels deep, never closed.
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    write("deep.xml", deep);
    // Many elements, none nested deeper than two, with tag-like text where no tag is.
    std::string wide;
    for (int i = 0; i < 1000; ++i) {
        // Angle brackets inside the attribute values, the comment, the CDATA section and the
        // processing instruction are text, not tags; the only real child is the self-closed F.
        wide += "<E k=\"/>\" j='<b>'><!-- <x><x> --><![CDATA[<y><y>]]><?p <z>?><F/></E>";
    }
    write("wide.xml", wide);
    struct Case {
        const char* name;
        bool loaded;
        bool documentKept;
    };
    // A file that cannot be opened (missing, a folder) leaves the document as it was; one that
    // opens but does not load, even an empty one, clears it, so KEEP then reads -1; good.xml and
    // wide.xml load and replace KEEP with their own content.
    const Case cases[] = {
        {"missing.xml", false, true}, {"folder.xml", false, true}, {"empty.xml", false, false},
        {"malformed.xml", false, false}, {"binary.xml", false, false}, {"good.xml", true, false},
        {"deep.xml", false, false}, {"wide.xml", true, false},
    };
    for (const Case& c : cases) {
        ofxXmlSettings settings;
        settings.setValue("KEEP:val_0", 5);
        EXPECT_EQ(settings.loadFile(c.name), c.loaded) << c.name;
        EXPECT_EQ(settings.getValue("KEEP:val_0", -1), c.documentKept ? 5 : -1) << c.name;
    }
    ofxXmlSettings settings;
    settings.loadFile("good.xml");
    EXPECT_DOUBLE_EQ(settings.getValue("A:val_0", -1), 3);
}

TEST_F(ofxXmlSettingsTest, addValueAlwaysAppendsAndClearEmptiesTheDocument) {
    write("log.xml", "<log>first</log>\n");
    ofxXmlSettings log;
    ASSERT_TRUE(log.loadFile("log.xml"));
    // addValue adds a new log element on each call even when one already exists, and escapes <, &
    // and the double quote in the text.
    log.addValue("log", "second");
    log.addValue("log", "a < b & \"c\"");
    ASSERT_TRUE(log.saveFile("log.xml"));
    EXPECT_EQ(read("log.xml"),
              "<log>first</log>\n<log>second</log>\n<log>a &lt; b &amp; &quot;c&quot;</log>\n");
    // After clear the document holds nothing, and saving it writes an empty file instead of
    // failing.
    log.clear();
    ASSERT_TRUE(log.saveFile("log.xml"));
    EXPECT_EQ(read("log.xml"), "");
}

TEST_F(ofxXmlSettingsTest, savedFileKeepsThePermissionsOfTheFileItReplaces) {
    write("s.xml", "<A />\n");
    // 0640: owner reads and writes, group reads; the save must carry these bits over to the file
    // that replaces s.xml.
    fs::permissions(pathOf("s.xml"), fs::perms::owner_read | fs::perms::owner_write |
                                         fs::perms::group_read);
    ofxXmlSettings settings;
    settings.setValue("A:val_0", 1);
    ASSERT_TRUE(settings.saveFile("s.xml"));
    struct stat saved;
    ASSERT_EQ(stat(pathOf("s.xml").c_str(), &saved), 0);
    // Masking with 0777 keeps only the permission bits and drops the file type from st_mode.
    EXPECT_EQ(saved.st_mode & 0777, 0640u);
}

// Root ignores permission bits, so the folder is made read-only and the save runs in a child
// that has given up root; the write fault comes from a file size limit, which binds root too.
TEST_F(ofxXmlSettingsTest, failedSaveReportsFailureAndLeavesTheOldFileIntact) {
    const std::string old = "<PIXEL>\n    <val_0>7.000000</val_0>\n</PIXEL>\n";
    write("s.xml", old);
    ofxXmlSettings settings;
    // Two hundred elements make the saved text far longer than the 100-byte file size limit used
    // below.
    for (int i = 0; i < 200; ++i) settings.setValue("P" + std::to_string(i) + ":val_0", i);

    // The folder becomes 0755 and then loses every write bit, leaving it 0555, so nothing can be
    // created or renamed in it.
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write |
                                fs::perms::others_write,
                    fs::perm_options::remove);
    // When the child runs as root it switches to user id 65534 before saving; if the switch fails
    // it exits with 2, which also reads as failure.
    EXPECT_FALSE(saveInChild(settings, "s.xml", [] {
        if (geteuid() == 0 && setuid(65534) != 0) _exit(2);
    })) << "read-only folder";
    // Write permission comes back for the next case.
    fs::permissions(folder, fs::perms::all);

    // Renaming over a file needs only the folder's permission; a read-only file stays.
    fs::permissions(pathOf("s.xml"), fs::perms::owner_read | fs::perms::group_read |
                                         fs::perms::others_read);
    // The child drops root as before, since root would write the read-only file anyway.
    EXPECT_FALSE(saveInChild(settings, "s.xml", [] {
        if (geteuid() == 0 && setuid(65534) != 0) _exit(2);
    })) << "read-only file";
    // The file gets owner write back and the folder owner-only rights before the size limit case.
    fs::permissions(pathOf("s.xml"), fs::perms::owner_write, fs::perm_options::add);
    fs::permissions(folder, fs::perms::owner_all);

    // With SIGXFSZ ignored, a write past the 100-byte RLIMIT_FSIZE returns an error instead of
    // killing the child, so the save itself sees the write cut short.
    EXPECT_FALSE(saveInChild(settings, "s.xml", [] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{100, 100};
        setrlimit(RLIMIT_FSIZE, &limit);
    })) << "write cut short";

    // A folder that does not exist fails in this process, with no child needed.
    EXPECT_FALSE(settings.saveFile("missing/s.xml")) << "missing folder";

    // After all four failures the original text is unchanged and s.xml is still the folder's only
    // entry.
    EXPECT_EQ(read("s.xml"), old);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
        << "no temporary file is left behind";
}

// A link, dangling or not, is written through to its last target, in the target's folder; the
// links stay as they were. A relative target lies beside its link, wherever the program runs. A
// target on a drive that is not there, or a loop of links, saves nothing.
TEST_F(ofxXmlSettingsTest, aSaveThroughALinkWritesItsLastTargetOrNothingAndKeepsTheLinks) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links;  // name, target
        std::string target;  // relative to the data folder; "" when the save fails
    };
    // The one absolute target is built from this folder's path; the others are relative and
    // resolve against the folder that holds their link.
    const std::string absolute = pathOf("shared/absolute.xml");
    const Case cases[] = {
        {"to a file", {{"s.xml", "shared/s.xml"}}, "shared/s.xml"},
        {"dangling", {{"s.xml", "shared/new.xml"}}, "shared/new.xml"},
        {"dangling, absolute", {{"s.xml", absolute}}, "shared/absolute.xml"},
        {"a chain", {{"s.xml", "hop.xml"}, {"hop.xml", "shared/end.xml"}}, "shared/end.xml"},
        {"beside its link", {{"s.xml", "sub/s.xml"}, {"sub/s.xml", "../shared/up.xml"}},
         "shared/up.xml"},
        {"into a missing folder", {{"s.xml", "drive/s.xml"}}, ""},
        {"absolute, into a missing folder", {{"s.xml", pathOf("drive/s.xml")}}, ""},
        {"a loop", {{"s.xml", "t.xml"}, {"t.xml", "s.xml"}}, ""},
    };
    const auto filesIn = [&](const std::string& name) {
        return std::distance(fs::directory_iterator(pathOf(name)), fs::directory_iterator());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same layout: an emptied folder holding shared/, sub/ and
        // shared/s.xml, then that case's links.
        for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
        fs::create_directory(pathOf("shared"));
        fs::create_directory(pathOf("sub"));
        write("shared/s.xml", "<A />\n");
        // create_symlink stores the target text as given, so relative targets stay relative inside
        // the link.
        for (const auto& link : c.links) fs::create_symlink(link.second, pathOf(link.first));
        // The top-level entry count must not change, so the save may add no file or temporary
        // beside the links.
        const auto entriesBefore = filesIn("");
        ofxXmlSettings settings;
        settings.setValue("A:val_0", 1);
        EXPECT_EQ(settings.saveFile("s.xml"), !c.target.empty());
        for (const auto& link : c.links) {
            // Each link must still be a link with its original target text, which shows the save
            // wrote through it rather than over it.
            EXPECT_EQ(kindOfPath(pathOf(link.first)), "link to " + link.second) << link.first;
        }
        if (!c.target.empty()) {
            EXPECT_EQ(read(c.target), "<A>\n    <val_0>1.000000</val_0>\n</A>\n");
        }
        if (c.target != "shared/s.xml") {
            EXPECT_EQ(read("shared/s.xml"), "<A />\n") << "the other file stays";
        }
        // made is true when the save created a new file in shared/, as in the dangling and chain
        // cases; shared then holds 2 entries, otherwise only s.xml. For "a loop", target is "",
        // made is false and shared must hold 1.
        const bool made = !c.target.empty() && c.target != "shared/s.xml";
        EXPECT_EQ(filesIn("shared"), made ? 2 : 1) << "no temporary file is left behind";
        EXPECT_EQ(filesIn(""), entriesBefore);
    }
}

// Whatever a damaged file held, what was read of it is saved as a file that loads again, with
// no byte that was not in the file.
TEST_F(ofxXmlSettingsTest, aSaveAfterADamagedFileWritesAFileThatLoads) {
    // saved is the exact expected text, or nullptr where only a loadable and stable save is
    // checked.
    struct Case {
        const char* what;
        std::string content;
        const char* saved;
    } cases[] = {
        {"cut inside a UTF-8 character", "<NOTE>caf\xf0", "<NOTE>caf\xf0</NOTE>\n"},
        {"cut inside a declaration", "<?xmlversion='\"><A", nullptr},
        {"quotes in a declaration", "<?xml version='\"'?><A>1</A><B",
         "<?xml version=\"&quot;\" ?>\n<A>1</A>\n<B />\n"},
        {"cut inside an attribute", "<A>1</A><B k=\"v", "<A>1</A>\n<B k=\"v\" />\n"},
        {"cut inside a comment", "<A>1</A><!-- x", "<A>1</A>\n<!-- x-->\n"},
        {"cut inside a CDATA section", "<A>1</A><B><![CDATA[x", nullptr},
        {"stray closing tag", "<A>1</A></B><C>2</C>", "<A>1</A>\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("s.xml", c.content);
        ofxXmlSettings settings;
        // The load fails, yet what was parsed before the damage stays and must save: "<A>1</A><B
        // k=\"v" keeps A and an unfinished B with its partial attribute, while the stray closing
        // tag keeps only A and drops C.
        EXPECT_FALSE(settings.loadFile("s.xml"));
        ASSERT_TRUE(settings.saveFile("saved.xml"));
        std::string saved = read("saved.xml");
        if (c.saved) {
            EXPECT_EQ(saved, c.saved);
        }
        // A character reference to zero is not allowed in an XML document, so a file holding it
        // would not load.
        EXPECT_EQ(saved.find("&#x00;"), std::string::npos) << saved;
        ofxXmlSettings reread;
        EXPECT_TRUE(reread.loadFile("saved.xml")) << saved;
        // Saving the reread document again must give the same bytes, so the first save was already
        // stable.
        ASSERT_TRUE(reread.saveFile("again.xml"));
        EXPECT_EQ(read("again.xml"), saved);
    }
}

// A document nested deeper than a load accepts would make the next start lose every value.
TEST_F(ofxXmlSettingsTest, aSaveThatWouldNotLoadIsRefusedAndTheOldFileKept) {
    const std::string old = "<PIXEL>\n    <val_0>7.000000</val_0>\n</PIXEL>\n";
    write("s.xml", old);
    // The path has 301 A levels, deeper than nested(300), which a later test shows a load rejects
    // as damaged.
    std::string deepPath = "A";
    for (int i = 0; i < 300; ++i) deepPath += ":A";
    ofxXmlSettings settings;
    settings.setValue(deepPath, 1);
    // The refusal must leave s.xml untouched and add no other entry to the folder.
    EXPECT_FALSE(settings.saveFile("s.xml"));
    EXPECT_TRUE(read("s.xml") == old) << "the old file is kept";
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
        << "no temporary file is left behind";
}

// An element of such a name would make the whole file unreadable.
TEST_F(ofxXmlSettingsTest, aTagThatIsNoXmlNameIsNeitherWrittenNorRead) {
    // Each breaks an XML name rule: a blank, &, a leading digit or hyphen, an empty segment
    // (":val_0", "", "A::val_0"), < or a quote, or a slash; the colon separates path segments.
    const char* const invalid[] = {"MY PARAM:val_0", "A&B:val_0", "1ST:val_0", ":val_0",
                                   "", "A::val_0", "A<B", "-A", "A\"B:val_0", "A/B"};
    ofxXmlSettings settings;
    settings.setValue("GOOD:val_0", 1);
    for (const char* tag : invalid) {
        EXPECT_FALSE(ofxXmlSettings::isValidTag(tag)) << tag;
        // setValue, addValue and getValue all ignore an invalid tag: the read falls back to -1 and
        // the saved file holds only GOOD.
        settings.setValue(tag, 2);
        settings.addValue(tag, "text");
        EXPECT_DOUBLE_EQ(settings.getValue(tag, -1), -1) << tag;
    }
    // Names may start with a letter or underscore, continue with dots, hyphens and digits, and use
    // bytes outside ASCII.
    for (const char* tag : {"GOOD:val_0", "_a.b-c:val_1", "A:B", "x1", "\xc3\x89T\xc3\x89"}) {
        EXPECT_TRUE(ofxXmlSettings::isValidTag(tag)) << tag;
    }
    ASSERT_TRUE(settings.saveFile("s.xml"));
    EXPECT_EQ(read("s.xml"), "<GOOD>\n    <val_0>1.000000</val_0>\n</GOOD>\n");
}

// A text that is an element's only content reads back as it was written, blanks and all; the
// layout around elements is not content.
TEST_F(ofxXmlSettingsTest, aTextReadsBackExactlyAsItWasWritten) {
    // Leading, trailing and all-blank texts come back unchanged; tab and newline are written as
    // character references so a load does not fold them, and & in text is escaped, so "&#x41;"
    // stays literal.
    const std::string texts[] = {"a  b", " lead", "trail ", "   ", "tab\there",
                                 "two\nlines", "\xc3\xa9t\xc3\xa9", "&#x41; &amp;"};
    ofxXmlSettings settings;
    for (const std::string& text : texts) settings.addValue("log", text);
    ASSERT_TRUE(settings.saveFile("log.xml"));
    const std::string saved = read("log.xml");
    EXPECT_EQ(saved,
              "<log>a  b</log>\n<log> lead</log>\n<log>trail </log>\n<log>   </log>\n"
              "<log>tab&#x09;here</log>\n<log>two&#x0A;lines</log>\n<log>\xc3\xa9t\xc3\xa9</log>\n"
              "<log>&amp;#x41; &amp;amp;</log>\n");
    ofxXmlSettings reread;
    ASSERT_TRUE(reread.loadFile("log.xml"));
    ASSERT_TRUE(reread.saveFile("again.xml"));
    EXPECT_EQ(read("again.xml"), saved);

    // Blanks and CRLF line ends between elements are layout: the save rewrites them with its own
    // indentation and "\n", keeps " 1 " in B and the text "note" beside it, and prints C, which
    // holds only a newline, as <C />.
    write("layout.xml", "<A>\r\n    <B> 1 </B>\r\n    note\r\n</A>\r\n<C>\n</C>\n");
    ASSERT_TRUE(reread.loadFile("layout.xml"));
    ASSERT_TRUE(reread.saveFile("layout.xml"));
    EXPECT_EQ(read("layout.xml"), "<A>\n    <B> 1 </B>\n    note\n</A>\n<C />\n");
}

// Only a file with content that could not be read is damaged; a missing or blank one is not.
TEST_F(ofxXmlSettingsTest, aLoadTellsADamagedFileFromOneThatHoldsNothing) {
    // damaged is expected only where non-blank bytes failed to parse; a file of comments only
    // loads. The zero byte would end a C string, so the literal's length, 8 + 1 + 8 = 17, is given
    // explicitly.
    struct Case {
        const char* what;
        std::string content;
        bool loaded;
        bool damaged;
    } cases[] = {
        {"well formed", "<A>1</A>", true, false},
        {"comments only", "<!-- x -->", true, false},
        {"empty", "", false, false},
        {"blank", " \n\t\n", false, false},
        {"cut in a tag", "<A>1</A><B", false, true},
        {"text outside any element", "PIXEL = 12\n", false, true},
        {"a zero byte", std::string("<A>1</A>\0<B>2</B>", 17), false, true},
        {"nested too deep", nested(300), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("s.xml", c.content);
        ofxXmlSettings settings;
        EXPECT_EQ(settings.loadFile("s.xml"), c.loaded);
        EXPECT_EQ(settings.lastFileFault(),
                  c.damaged ? ofxXmlSettings::damaged : ofxXmlSettings::noFault);
        // A missing file sets the fault back to noFault, so lastFileFault reports the latest load,
        // not the worst one.
        EXPECT_FALSE(settings.loadFile("missing.xml"));
        EXPECT_EQ(settings.lastFileFault(), ofxXmlSettings::noFault);
    }
}

// A FIFO would block the load for ever, /dev/zero fill the memory; a file this large is no
// settings file. Each is refused at once and the document stays as it was.
TEST_F(ofxXmlSettingsTest, aLoadRefusesWhatIsNoRegularFileOrTooLarge) {
    // big.xml is one byte over largestFile; resize_file pads it with zero bytes, so its size alone
    // must cause the refusal before any parse.
    std::vector<std::string> refused = makeOddFiles(folder, ".xml");
    write("big.xml", "<A>1</A>");
    fs::resize_file(pathOf("big.xml"), ofxXmlSettings::largestFile + 1);
    refused.push_back("big.xml");
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        ofxXmlSettings settings;
        settings.setValue("KEEP:val_0", 5);
        EXPECT_FALSE(settings.loadFile(name));
        EXPECT_EQ(settings.lastFileFault(), ofxXmlSettings::refused);
        // A refused file is never parsed, so the document keeps KEEP.
        EXPECT_EQ(settings.getValue("KEEP:val_0", -1), 5);
    }
}

// Following the link would put a regular file in a device's place.
TEST_F(ofxXmlSettingsTest, aSaveReplacesNothingThatIsNoRegularFile) {
    std::vector<std::string> names = makeOddFiles(folder, ".xml");
    // A link to the FIFO: the save must neither write into the FIFO through it nor replace the
    // link with a regular file.
    fs::create_symlink("fifo.xml", pathOf("fifo-link.xml"));
    names.push_back("fifo-link.xml");
    const auto entries = [&] {
        return std::distance(fs::directory_iterator(folder), fs::directory_iterator());
    };
    const auto entriesBefore = entries();
    std::vector<std::string> kinds;
    // Each path's kind is taken before any save, so the loop can check that a failed save left it
    // the same kind.
    for (const std::string& name : names) kinds.push_back(kindOfPath(pathOf(name)));
    ofxXmlSettings settings;
    settings.setValue("A:val_0", 1);
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_FALSE(settings.saveFile(names[i])) << names[i];
        EXPECT_EQ(kindOfPath(pathOf(names[i])), kinds[i]) << names[i];
    }
    EXPECT_EQ(kindOfPath(pathOf("fifo.xml")), kinds[0]);
    EXPECT_EQ(entries(), entriesBefore) << "no temporary file is left behind";
}
