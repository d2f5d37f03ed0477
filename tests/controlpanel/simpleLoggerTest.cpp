/*
 * Tests simpleLogger. log formats a printf-style message, cut to 2047 characters, and stamps it
 * with one moment. It composes the line from the date, time and level texts that are switched on
 * and keeps a record of it. openFile reads existing log elements or empties the file when
 * overwriting. It keeps a damaged file aside under a ".damaged" name and refuses devices, FIFOs
 * and files that are too large. Lines reach the file only when the logger is destroyed. draw
 * prints the lines newest first, optionally cut to a rectangle.
 */
#include "../framework/oddFiles.h"
#include "ofGraphics.h"
#include "inkedText.h"
#include "ofHeadlessContext.h"
#include "panelTestSupport.h"
#include "pixelSearch.h"
#include "simpleLogger.h"
#include "yearTurningClock.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {
using rgb = ofHeadlessContext::rgb;
const rgb cleared(200, 200, 200);

// 4 February 2011, 09:05:07.
simpleLogRecord recordOf(int level, const std::string& message) {
    // composeLine builds its texts from these fields, so the record fixes the whole line.
    simpleLogRecord record;
    record.level = level;
    record.message = message;
    record.year = 2011;
    record.month = 2;
    record.day = 4;
    record.hour = 9;
    record.minute = 5;
    record.second = 7;
    return record;
}

// The same unpadded stamp layout the logger writes, read from the framework clock.
std::string now() {
    return ofToString(ofGetYear()) + "-" + ofToString(ofGetMonth()) + "-" +
           ofToString(ofGetDay()) + " " + ofToString(ofGetHours()) + ":" +
           ofToString(ofGetMinutes()) + ":" + ofToString(ofGetSeconds()) + " ";
}

// The expected file: one log element per line, each ending in a newline.
std::string logFileOf(const std::vector<std::string>& lines) {
    std::string file;
    for (const std::string& line : lines) file += "<log>" + line + "</log>\n";
    return file;
}

// A log whose lines are the bare messages.
std::unique_ptr<simpleLogger> plainLogger() {
    // The date, time and level texts are switched off, so each line is just its message.
    std::unique_ptr<simpleLogger> logger(new simpleLogger());
    logger->setShowDate(false);
    logger->setShowTime(false);
    logger->setShowLevel(false);
    return logger;
}
}  // namespace

// The file is not ready and there is no file name until openFile.
TEST(simpleLoggerLines, StartsEmptyWithEveryTextSwitchedOn) {
    simpleLogger logger;
    EXPECT_TRUE(logger.records.empty());
    EXPECT_FALSE(logger.fileReady);
    EXPECT_EQ(logger.fileName, "");
    EXPECT_TRUE(logger.showDate && logger.showTime && logger.showLevel);
    EXPECT_FLOAT_EQ(logger.getWidth(), 0);
    EXPECT_FLOAT_EQ(logger.getHeight(), 0);
}

TEST(simpleLoggerLines, TheLineJoinsTheTextsThatAreSwitchedOn) {
    struct Case {
        bool date, time, level;
        const char* line;
    } cases[] = {
        {true, true, true, "2011-2-4 9:5:7 ERROR: abc"},
        {false, false, true, "ERROR: abc"},
        {false, false, false, "abc"},
        {true, false, false, "2011-2-4 abc"},
        {false, true, false, "9:5:7 abc"},
    };
    // composeLine also fills the record's three texts. A text that is switched off stays empty
    // instead of being left out of the line only.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        simpleLogger logger;
        logger.setShowDate(c.date);
        logger.setShowTime(c.time);
        logger.setShowLevel(c.level);
        simpleLogRecord record = recordOf(3, "abc");
        EXPECT_EQ(logger.composeLine(record), c.line);
        EXPECT_EQ(record.dateText, c.date ? "2011-2-4 " : "");
        EXPECT_EQ(record.timeText, c.time ? "9:5:7 " : "");
        EXPECT_EQ(record.levelText, c.level ? "ERROR: " : "");
    }
}

TEST(simpleLoggerLines, EachFrameworkLevelHasItsTextAndOthersNone) {
    struct Case {
        int level;
        const char* text;
    } cases[] = {{0, "VERBOSE: "}, {1, "NOTICE: "}, {2, "WARNING: "}, {3, "ERROR: "},
                 {4, "FATAL_ERROR: "}, {5, ""}, {7, ""}, {-1, ""}};
    simpleLogger logger;
    logger.setShowDate(false);
    logger.setShowTime(false);
    for (const Case& c : cases) {
        simpleLogRecord record = recordOf(c.level, "m");
        EXPECT_EQ(logger.composeLine(record), std::string(c.text) + "m") << c.level;
    }
}

TEST(simpleLoggerLines, LogFormatsStampsAndKeepsEveryLineInOrder) {
    simpleLogger logger;
    // Readings before and after the call: the stamp must equal one of them even if the second
    // turns over in between.
    std::string before = now();
    // printf formatting, so "%.1f" of 0.25 gives "0.2" as the expected message shows.
    logger.log(2, "%s has %d cells at %.1f", "row", 12, 0.25);
    std::string after = now();
    logger.log(7, "odd level");

    ASSERT_EQ(logger.records.size(), 2u);
    const simpleLogRecord& first = logger.records[0];
    EXPECT_EQ(first.message, "row has 12 cells at 0.2");
    EXPECT_EQ(first.level, 2);
    EXPECT_EQ(first.levelText, "WARNING: ");
    std::string stamp = first.dateText + first.timeText;
    EXPECT_TRUE(stamp == before || stamp == after) << stamp;
    EXPECT_EQ(first.line, stamp + "WARNING: row has 12 cells at 0.2");
    EXPECT_EQ(ofToString(first.year) + "-" + ofToString(first.month) + "-" +
                  ofToString(first.day) + " " + ofToString(first.hour) + ":" +
                  ofToString(first.minute) + ":" + ofToString(first.second) + " ",
              stamp);

    const simpleLogRecord& odd = logger.records[1];
    EXPECT_EQ(odd.level, 7);
    EXPECT_EQ(odd.levelText, "");
    EXPECT_EQ(odd.line, odd.dateText + odd.timeText + "odd level");
}

TEST(simpleLoggerLines, ALineIsStampedWithOneMoment) {
    simpleLogger logger;
    {
        // The clock is read around a turn of the year. Date and time must come from one reading,
        // not a date from one and a time from another.
        yearTurningClock clock;
        logger.log(1, "at midnight");
    }
    EXPECT_EQ(logger.records.at(0).dateText + logger.records.at(0).timeText, "2026-12-31 23:59:59 ");
}

TEST(simpleLoggerLines, SwitchingATextChangesOnlyLaterLines) {
    simpleLogger logger;
    logger.setShowDate(false);
    logger.setShowTime(false);
    logger.log(1, "before");
    // Switches affect only lines logged after them; stored lines keep their text.
    logger.setShowLevel(false);
    logger.log(1, "after");
    EXPECT_EQ(logger.records[0].line, "NOTICE: before");
    EXPECT_EQ(logger.records[1].line, "after");
}

TEST(simpleLoggerLines, AMessageBeyondTheBufferIsCutAt2047Characters) {
    std::unique_ptr<simpleLogger> logger = plainLogger();
    // 2046 and 2047 characters come through whole; 2048 and 5000 are cut to 2047.
    for (size_t length : {2046u, 2047u, 2048u, 5000u}) {
        std::string message(length, 'x');
        logger->log(1, "%s", message.c_str());
        EXPECT_EQ(logger->records.back().message, message.substr(0, 2047)) << length;
    }
}

class simpleLoggerFile : public testing::Test {
protected:
    // Old file contents, given in the order they must stay.
    const std::vector<std::string> oldLines{"old one", "old two", "old three"};
    TempDataFolder data;
};

TEST_F(simpleLoggerFile, OverwriteEmptiesTheFileAtOnceAndDestructionWritesTheNewLines) {
    data.write("run.xml", logFileOf(oldLines));
    std::unique_ptr<simpleLogger> logger = plainLogger();
    // Logged before any file is open, and never written to the one opened later.
    logger->log(1, "never stored");
    logger->openFile("run.xml", true);
    EXPECT_TRUE(logger->fileReady);
    EXPECT_EQ(logger->fileName, "run.xml");
    EXPECT_EQ(data.read("run.xml"), "");

    logger->log(1, "first");
    logger->log(3, "second");
    // Logging after the open leaves the file untouched.
    EXPECT_EQ(data.read("run.xml"), "");  // written only by the destructor
    logger.reset();
    EXPECT_EQ(data.read("run.xml"), logFileOf({"first", "second"}));
}

TEST_F(simpleLoggerFile, WithoutOverwriteNewLinesFollowTheFilesElements) {
    data.write("run.xml", logFileOf(oldLines));
    std::unique_ptr<simpleLogger> logger = plainLogger();
    logger->openFile("run.xml", false);
    // Opening without overwrite leaves the old elements in place until the destructor appends the
    // new ones.
    EXPECT_EQ(data.read("run.xml"), logFileOf(oldLines));
    logger->log(1, "first");
    logger->log(1, "second");
    logger.reset();
    EXPECT_EQ(data.read("run.xml"),
              logFileOf({"old one", "old two", "old three", "first", "second"}));
}

TEST_F(simpleLoggerFile, AFileThatCannotBeReadIsStartedAfresh) {
    std::unique_ptr<simpleLogger> logger(new simpleLogger());
    logger->setShowDate(false);
    logger->setShowTime(false);
    // The missing file is created empty at once; the level text stays on here, hence "FATAL_ERROR:
    // ".
    logger->openFile("new.xml", false);
    EXPECT_TRUE(logger->fileReady);
    EXPECT_TRUE(data.exists("new.xml"));
    EXPECT_EQ(data.read("new.xml"), "");
    logger->log(4, "stop");
    logger.reset();
    EXPECT_EQ(data.read("new.xml"), logFileOf({"FATAL_ERROR: stop"}));
}

// A line that the file could not read back would cost the whole log at the next open.
TEST_F(simpleLoggerFile, LinesWithMarkupCharactersSurviveTheNextOpen) {
    // Markup characters and a closing tag inside a message must be escaped, or the next open would
    // find the file damaged.
    const std::string awkward = "a < b & \"c\" > 'd' </log>";
    std::unique_ptr<simpleLogger> logger = plainLogger();
    logger->openFile("run.xml", false);
    logger->log(1, "%s", awkward.c_str());
    logger.reset();

    logger = plainLogger();
    logger->openFile("run.xml", false);
    logger->log(1, "next");
    logger.reset();
    pugi::xml_document file;
    ASSERT_TRUE(file.load_file(data.path("run.xml").c_str())) << data.read("run.xml");
    std::vector<std::string> texts;
    for (pugi::xml_node log : file.children("log")) texts.push_back(log.text().get());
    EXPECT_EQ(texts, (std::vector<std::string>{awkward, "next"}));
}

TEST_F(simpleLoggerFile, LinesKeepTheirBlanksThroughTheNextOpen) {
    const std::vector<std::string> lines{"a  b", "  lead", "trail  ", " ", "tab\tin"};
    std::unique_ptr<simpleLogger> logger = plainLogger();
    logger->openFile("run.xml", false);
    for (const std::string& line : lines) logger->log(1, "%s", line.c_str());
    logger.reset();

    logger = plainLogger();
    logger->openFile("run.xml", false);
    logger->log(1, "next");
    logger.reset();
    // Leading, trailing and repeated blanks survive. The tab is written as a character reference.
    EXPECT_EQ(data.read("run.xml"), logFileOf({"a  b", "  lead", "trail  ", " ", "tab&#x09;in",
                                               "next"}));
}

// The damaged file stays beside the new log, byte for byte, and an earlier copy is kept too.
TEST_F(simpleLoggerFile, ADamagedFileIsKeptUnderANewNameAndANewLogStarted) {
    // Three damages: a cut-off element, a stray closing tag and binary bytes with zero bytes
    // inside. The length 14 keeps the zero bytes in the string.
    const std::string damaged[] = {logFileOf(oldLines) + "<log>cut",
                                   "<log>one</log></x><log>two</log>",
                                   std::string("\x89PNG\r\n\x1a\n\0\0<log>", 14)};
    // Each new copy takes the next free name, so the earlier copies stay.
    const char* const keptNames[] = {"run.xml.damaged", "run.xml.damaged.2", "run.xml.damaged.3"};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(keptNames[i]);
        data.write("run.xml", damaged[i]);
        LogCapture errors;
        std::unique_ptr<simpleLogger> logger = plainLogger();
        logger->openFile("run.xml", false);
        EXPECT_EQ(errors.text(), "OF_ERROR: simpleLogger - run.xml could not be read - kept as " +
                                     std::string(keptNames[i]) + ", starting a new log\n");
        EXPECT_TRUE(logger->fileReady);
        EXPECT_EQ(data.read("run.xml"), "");
        logger->log(1, "new");
        logger.reset();
        EXPECT_EQ(data.read("run.xml"), logFileOf({"new"}));
        // Every earlier copy is still there, unchanged.
        for (size_t j = 0; j <= i; ++j) EXPECT_EQ(data.read(keptNames[j]), damaged[j]);
    }
}

// Nothing is lost by starting afresh, so nothing is kept aside or reported.
TEST_F(simpleLoggerFile, AnEmptyFileOrAnOverwriteKeepsNoCopy) {
    struct Case {
        const char* content;
        bool overwrite;
    } cases[] = {{"", false}, {"  \n", false}, {"<log>cut", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        data.write("run.xml", c.content);
        LogCapture errors;
        std::unique_ptr<simpleLogger> logger = plainLogger();
        logger->openFile("run.xml", c.overwrite);
        logger->log(1, "new");
        logger.reset();
        EXPECT_EQ(errors.text(), "");
        EXPECT_EQ(data.read("run.xml"), logFileOf({"new"}));
        EXPECT_EQ(data.names(), std::vector<std::string>{"run.xml"});
    }
}

// Neither a device, a FIFO nor a log too large to read is read, moved, emptied or replaced.
TEST_F(simpleLoggerFile, AFileThatIsNoRegularFileOrTooLargeIsLeftAlone) {
    // Files that are not regular, plus one file one byte beyond ofxXmlSettings::largestFile.
    std::vector<std::string> refused = makeOddFiles(data.root, ".xml");
    data.write("big.xml", logFileOf(oldLines));
    std::filesystem::resize_file(data.path("big.xml"), ofxXmlSettings::largestFile + 1);
    refused.push_back("big.xml");
    const std::vector<std::string> names = data.names();
    for (const std::string& name : refused) {
        for (bool overwrite : {false, true}) {
            SCOPED_TRACE(name + (overwrite ? " overwritten" : ""));
            const std::string kind = kindOfPath(data.path(name));
            const auto size = std::filesystem::file_size(data.path("big.xml"));
            LogCapture errors;
            std::unique_ptr<simpleLogger> logger = plainLogger();
            logger->openFile(name, overwrite);
            // Refused files leave the logger not ready. Lines stay in memory and the destructor
            // writes nothing.
            EXPECT_FALSE(logger->fileReady);
            logger->log(1, "kept in memory");
            logger.reset();
            EXPECT_EQ(errors.text(),
                      "OF_ERROR: simpleLogger - " + name + " could not be read - not writing it\n");
            EXPECT_EQ(kindOfPath(data.path(name)), kind);
            EXPECT_EQ(std::filesystem::file_size(data.path("big.xml")), size);
        }
    }
    // No file was added, removed or renamed.
    EXPECT_EQ(data.names(), names);
}

// Its saves report nothing and the log goes on.
TEST_F(simpleLoggerFile, AFileThatCannotBeWrittenKeepsTheLinesInMemory) {
    std::unique_ptr<simpleLogger> logger = plainLogger();
    logger->openFile("missing/folder/run.xml", false);
    // The open counts as ready though the folder is missing; saving later fails and creates no
    // folder.
    EXPECT_TRUE(logger->fileReady);
    logger->log(1, "kept");
    EXPECT_EQ(logger->records.size(), 1u);
    logger.reset();
    EXPECT_FALSE(data.exists("missing"));
}

// A later file becomes the one the destructor writes; the document goes with it.
TEST_F(simpleLoggerFile, ASecondOpenMovesTheLogToItsFile) {
    data.write("second.xml", logFileOf({"there"}));
    std::unique_ptr<simpleLogger> logger = plainLogger();
    logger->openFile("first.xml", false);
    logger->log(1, "one");
    logger->openFile("second.xml", false);
    logger->log(1, "two");
    logger.reset();
    // first.xml is left empty, and its line "one" is written nowhere.
    EXPECT_EQ(data.read("first.xml"), "");
    EXPECT_EQ(data.read("second.xml"), logFileOf({"there", "two"}));
}

// Messages of 1, 2 and 3 characters, oldest first; each line is told by its inked width.
class simpleLoggerDraw : public testing::Test {
protected:
    // Three lines of 1, 2 and 3 characters in a 300 x 100 context. The colour is set to red to
    // check that draw uses the current colour.
    simpleLoggerDraw() : gl(300, 100) {
        gl.clear();
        logger = plainLogger();
        for (const char* message : {"H", "HH", "HHH"}) logger->log(1, "%s", message);
        ofSetColor(255, 0, 0);
    }

    // Counts the inked characters on the line whose baseline is y, against the cleared grey.
    int charactersAt(float y) { return charactersInked(gl, left, 300, y, cleared); }

    const int left = 10;
    const float top = 5;
    ofHeadlessContext gl;
    std::unique_ptr<simpleLogger> logger;
};

TEST_F(simpleLoggerDraw, AtAPointEveryLineIsDrawnNewestFirstInTheCurrentColour) {
    logger->draw(left, top);
    EXPECT_TRUE(anyPixel(gl, left, left + 24, 10, 19, rgb(255, 0, 0)));
    // Lines are 13.6 apart with the newest on top: the first baseline shows "HHH" and the third
    // shows "H".
    EXPECT_EQ(charactersAt(top + 13.6f), 3);
    EXPECT_EQ(charactersAt(top + 27.2f), 2);
    EXPECT_EQ(charactersAt(top + 40.8f), 1);
    EXPECT_EQ(charactersAt(top + 54.4f), 0);
    // draw leaves the current colour as it found it.
    EXPECT_EQ(ofGetStyle().red, 255);
}

TEST_F(simpleLoggerDraw, IntoARectangleOnlyTheLinesAboveItsHeightAreDrawn) {
    struct Case {
        float h;
        std::vector<int> shown;  // characters on the first three lines
    } cases[] = {{13.6f, {0, 0, 0}}, {13.7f, {3, 0, 0}}, {30, {3, 2, 0}}, {40, {3, 2, 0}},
                 {41, {3, 2, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.h);
        gl.clear();
        ofSetColor(255, 0, 0);
        logger->draw(left, top, 200, c.h);
        EXPECT_EQ((std::vector<int>{charactersAt(top + 13.6f), charactersAt(top + 27.2f),
                                    charactersAt(top + 40.8f)}),
                  c.shown);
    }
}

TEST_F(simpleLoggerDraw, ALineWiderThanTheRectangleIsCutToWholeCharacters) {
    struct Case {
        float w;
        int shown;
    } cases[] = {{160, 20}, {159.9f, 19}, {100, 12}, {7, 0}, {-10, 0}};
    logger->log(1, "%s", std::string(20, 'H').c_str());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        gl.clear();
        ofSetColor(255, 0, 0);
        logger->draw(left, top, c.w, 20);
        EXPECT_EQ(charactersAt(top + 13.6f), c.shown);
    }
}

TEST_F(simpleLoggerDraw, AnEmptyLogDrawsNothing) {
    simpleLogger empty;
    empty.draw(left, top);
    empty.draw(left, top, 200, 100);
    // Neither form of draw inks anything for a log with no lines.
    for (float y : {top + 13.6f, top + 27.2f}) EXPECT_EQ(charactersAt(y), 0);
}
