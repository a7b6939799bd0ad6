#if PROBETA_SDL

#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/RasterBudget.h"

namespace {

using std::chrono::milliseconds;

// A pass asks for rasterisations after the given times on a clock the test moves.
struct BudgetCase {
    const char* what;
    milliseconds limit;
    bool limited;                     // start(limited)
    std::vector<milliseconds> askAt;  // since the pass began
    std::vector<bool> allowed;
    bool incomplete;
};

class RasterBudgetCases : public ::testing::TestWithParam<BudgetCase> {};

TEST_P(RasterBudgetCases, AllowsWhatFitsAndCountsWhatIsPutOff) {
    const BudgetCase& c = GetParam();
    eng::RasterBudget::Clock::time_point now{};
    eng::RasterBudget budget(c.limit, [&] { return now; });
    budget.start(c.limited);
    const auto began = now;
    for (std::size_t i = 0; i < c.askAt.size(); ++i) {
        now = began + c.askAt[i];
        EXPECT_EQ(budget.allows(), c.allowed[i]) << c.what << ", ask " << i;
    }
    EXPECT_EQ(budget.incomplete(), c.incomplete) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Passes, RasterBudgetCases,
    ::testing::Values(
        BudgetCase{"no limit",
                   milliseconds(0),
                   true,
                   {milliseconds(0), milliseconds(500)},
                   {true, true},
                   false},
        BudgetCase{"within the limit",
                   milliseconds(6),
                   true,
                   {milliseconds(0), milliseconds(5)},
                   {true, true},
                   false},
        BudgetCase{"past the limit",
                   milliseconds(6),
                   true,
                   {milliseconds(0), milliseconds(6), milliseconds(9)},
                   {true, false, false},
                   true},
        BudgetCase{
            "the first always fits", milliseconds(6), true, {milliseconds(40)}, {true}, false},
        BudgetCase{"an unlimited pass",
                   milliseconds(6),
                   false,
                   {milliseconds(0), milliseconds(40)},
                   {true, true},
                   false}));

// A new pass starts with a new allowance and forgets what the last one put off; stop() lifts
// the limit (the drawing after a whole pass never puts anything off).
TEST(RasterBudget, EachPassStartsAfreshAndStopLiftsTheLimit) {
    eng::RasterBudget::Clock::time_point now{};
    eng::RasterBudget budget(milliseconds(6), [&] { return now; });
    budget.start();
    ASSERT_TRUE(budget.allows());
    now += milliseconds(10);
    EXPECT_FALSE(budget.allows());
    budget.stop();
    EXPECT_TRUE(budget.allows());
    EXPECT_TRUE(budget.incomplete()) << "stop() keeps what the pass put off";
    budget.start();
    EXPECT_FALSE(budget.incomplete());
    EXPECT_TRUE(budget.allows());
    now += milliseconds(3);
    EXPECT_TRUE(budget.allows());
}

// Work ahead of need goes only in a pass that has made nothing, with a limit or without.
TEST(RasterBudget, APassThatMadeNothingIsIdle) {
    for (milliseconds limit : {milliseconds(6), milliseconds(0)}) {
        eng::RasterBudget::Clock::time_point now{};
        eng::RasterBudget budget(limit, [&] { return now; });
        budget.start();
        EXPECT_TRUE(budget.idle()) << limit.count();
        now += milliseconds(3);
        EXPECT_TRUE(budget.idle()) << limit.count() << ": a pass that took time, making nothing";
        ASSERT_TRUE(budget.allows());
        EXPECT_FALSE(budget.idle()) << limit.count() << ": a pass that made something";
        budget.start();
        EXPECT_TRUE(budget.idle()) << limit.count() << ": a new pass";
    }
}

}  // namespace

#endif
