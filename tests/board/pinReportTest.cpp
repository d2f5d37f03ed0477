#include "pinReport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// What the report has printed so far.
class printedReport {
public:
    printedReport() : out(open_memstream(&text, &size)), report(out) {}
    ~printedReport() {
        std::fclose(out);
        std::free(text);
    }
    pinReport& operator*() { return report; }
    std::string lines() {
        std::fflush(out);
        return std::string(text, size);
    }

private:
    char* text = nullptr;
    size_t size = 0;
    std::FILE* out;
    pinReport report;
};

// A lag is told as it grows, each further 5 ms of it, and only from the boot on: the tests judge
// real time by it, and a lag while the board boots is judged by its boot's time.
TEST(pinReport, tellsHowFarTheBoardFellBehindRealTimeAsTheLagGrowsAfterBoot) {
    printedReport printed;
    pinReport& report = *printed;
    report.lagged(0.5, 40);
    report.transmitted(2.0);
    const std::string atBoot = printed.lines();
    const std::vector<std::pair<double, double>> lags = {
        {2.1, 0.4}, {2.2, 3}, {2.3, 6}, {2.4, 9}, {2.5, 11.5}, {2.6, 30}, {2.7, 0.2}, {2.8, 7}};
    for (const auto& [seconds, behind] : lags) report.lagged(seconds, behind);
    EXPECT_EQ(atBoot.find("behind"), std::string::npos) << atBoot;
    EXPECT_EQ(printed.lines().substr(atBoot.size()),
              "behind 2.300000 6.0\n"
              "behind 2.500000 11.5\n"
              "behind 2.600000 30.0\n"
              "behind 2.800000 7.0\n");
}

}  // namespace
