#include "printPart.h"

#include "boardUnderTest.h"
#include "boardWatch.h"
#include "testFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

const printPart columnStep = {"column steps", 14, 4, 250, 12, 10, {4, 0}, {{13, 1}}};
const printPart dot = {"dots", 10, 4, 224, 10, 2 * 24, {13, 1}, {{4, 0}, {3, 0}}};

namespace {

using pinLine = boardUnderTest::pinLine;

// The program's frames start at least this far apart.
const double shortestFrameSeconds = 0.038;

// Index of the first drive that ends the part, at or after from; lines.size() when none.
size_t endOf(const std::vector<pinLine>& lines, const printPart& part, size_t from) {
    size_t end = lines.size();
    for (const pinDrive& after : part.endedBy) {
        end = std::min(end, find(lines, after.pin, after.level, from));
    }
    return end;
}

struct measuredPart {
    double seconds;
    int pieces;
};

// The parts the program drove, in the board's seconds and pieces; a last one not ended yet is left
// out. Between rows the row motor steps and no column step comes.
std::vector<measuredPart> measuredParts(const std::vector<pinLine>& lines, const printPart& part) {
    const int pin = part.drive.pin;
    const int level = part.drive.level;
    std::vector<measuredPart> parts;
    size_t from = firstDriving(lines);
    for (size_t end; (end = endOf(lines, part, from)) < lines.size(); from = end + 1) {
        measuredPart driven{0, 0};
        for (size_t on = find(lines, pin, level, from); on < end;
             on = find(lines, pin, level, on + 1)) {
            driven.seconds += lines.at(find(lines, pin, !level, on)).seconds - lines[on].seconds;
            ++driven.pieces;
        }
        if (driven.pieces > 0) parts.push_back(driven);
    }
    return parts;
}

// A busy host stretches a frame here and there: the middle value of each group stands for it.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

std::string millis(const std::vector<double>& seconds) {
    std::string text;
    for (double s : seconds) text += " " + std::to_string(int(s * 1000 + 0.5));
    return text + " ms, middle " + std::to_string(int(median(seconds) * 1000 + 0.5));
}

// Cuts every other part the print drives, each as often as the cut is made in it: a cut once the
// part is driven again after the one before, so that each holds the print on its own.
void cutEveryOtherPart(programUnderTest& program, boardUnderTest& board, const printPart& part,
                       const printCut& cut) {
    size_t from = 0;
    // Waits until the index found in the changes is one of them.
    using indexOf = std::function<size_t(const std::vector<pinLine>&)>;
    const auto waitForIndex = [&](size_t& index, const indexOf& at) {
        return board.waitFor([&](const auto& l) { return (index = at(l)) < l.size(); },
                             boardUnderTest::bootWait);
    };
    const pinDrive drive = part.drive;
    ASSERT_TRUE(waitForIndex(from, [](const auto& l) { return firstDriving(l); }));
    for (int i = 0; i < part.count; ++i) {
        size_t driven = 0;
        ASSERT_TRUE(waitForIndex(driven, [&](const auto& l) {
            return find(l, drive.pin, drive.level, from);
        }));
        for (int piece = 0; i % 2 == 0 && piece < cut.cuts; ++piece) {
            const size_t seen = board.changes().size();
            cut.make(program);
            ASSERT_TRUE(waitForIndex(driven, [&](const auto& l) {
                return find(l, drive.pin, drive.level, find(l, drive.pin, !drive.level, seen));
            }));
        }
        ASSERT_TRUE(waitForIndex(from, [&](const auto& l) { return endOf(l, part, driven); }));
    }
}

// In the board's own time. A busy host makes the program's frames longer, so what runs in frames
// runs longer: uncut parts that spread over more than half a frame show an attempt the host
// disturbed, and their seconds judge nothing. The program's frames start at least 38 ms apart, so
// an uncut part lasts as many at least, less where its first frame wrote the pins (half a frame at
// the most): a shorter one shows a board that fell behind real time and then took the writes in a
// rush. That disturbs the attempt too, as does a board that says it fell behind by more than a
// frame during the print, which alone could take a frame from a cut part. A hold that cuts a part
// moves all cut ones alike, which their middle value shows within half a frame; one cut part alone
// also meets the host at each of its pieces' ends, a few ms each way, so it is only held to lose
// no whole frame.
void judge(const std::vector<measuredPart>& parts, const printPart& part, const printCut& cut,
           double boardBehindSeconds, bool& disturbed) {
    std::vector<double> cutOnes;
    std::vector<double> uncutOnes;
    // A print that a slow board held up past the waits ended early: its parts still tell.
    for (int i = 0; i < std::min(int(parts.size()), part.count); ++i) {
        const bool isCut = i % 2 == 0;
        EXPECT_EQ(parts[i].pieces, isCut ? 1 + cut.cuts : 1)
            << part.name << " " << i << ": the holds in it";
        (isCut ? cutOnes : uncutOnes).push_back(parts[i].seconds);
    }
    std::cout << part.name << " cut by " << cut.name << ":" << millis(cutOnes) << "; uncut:"
              << millis(uncutOnes) << "; the board at most " << int(boardBehindSeconds * 1000 + 0.5)
              << " ms behind real time" << std::endl;
    ASSERT_FALSE(uncutOnes.empty());
    const auto [shortestUncut, longestUncut] =
        std::minmax_element(uncutOnes.begin(), uncutOnes.end());
    const double uncut = median(uncutOnes);
    const double frame = uncut / part.frames;
    const bool boardFellBehind = *shortestUncut < (part.frames - 0.5) * shortestFrameSeconds ||
                                 boardBehindSeconds > frame;
    const bool framesStretched = *longestUncut - *shortestUncut > frame / 2;
    disturbed = boardFellBehind || framesStretched;
    if (disturbed) {
        std::cout << (boardFellBehind ? "the board fell behind real time"
                                      : "the uncut ones spread over more than half a frame")
                  << ": disturbed" << std::endl;
        return;
    }
    ASSERT_GE(parts.size(), size_t(part.count));
    EXPECT_NEAR(median(cutOnes), uncut, frame / 2);
    for (double one : cutOnes) EXPECT_GT(one, *shortestUncut - frame) << "a cut one lost a frame";
}

void printAndCut(programUnderTest& program, bool& lateAtBoot, bool& timingDisturbed,
                 const printPart& part, const printCut& cut) {
    writeOneGreyPrint(program.dataFolder(), part.width, part.height, part.grey);
    boardUnderTest board(program.dataFolder());
    const boardWatch watch(program, board, lateAtBoot);
    ASSERT_TRUE(watch.programStarted);
    if (!watch.bootedInTime) return;
    cutEveryOtherPart(program, board, part, cut);
    const std::vector<pinLine> lines = board.changes();
    const double printStart = lines.at(firstDriving(lines)).seconds;
    judge(measuredParts(lines, part), part, cut, board.mostBehind(printStart, lines.back().seconds),
          timingDisturbed);
    if (timingDisturbed) return;

    program.key("Escape");
    ASSERT_TRUE(program.waitForExit());
    EXPECT_TRUE(board.waitForRest());
}

}  // namespace

void cutEveryOther(programUnderTest& program, bool& disturbed, const printPart& part,
                   const printCut& cut) {
    bool timingDisturbed = false;
    printAndCut(program, disturbed, timingDisturbed, part, cut);
    disturbed = disturbed || timingDisturbed;
}
