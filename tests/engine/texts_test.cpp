// The texts the engine hands to the window: grouped counts and elapsed search times.
#include "engine/texts.h"

#include <gtest/gtest.h>

namespace {

// One case: a value and the exact text expected for it.
struct TextCase {
    const char* name;
    std::int64_t value;
    const char* text;
};

// Uses each case's name as the parameterized test's name, so a failure names its case.
std::string CaseName(const testing::TestParamInfo<TextCase>& info) {
    return info.param.name;
}

class GroupedNumberTest : public testing::TestWithParam<TextCase> {};

TEST_P(GroupedNumberTest, GroupsDigitsByThree) {
    // Groups are set off by single spaces, counted from the right.
    EXPECT_EQ(engine::GroupedNumber(GetParam().value), GetParam().text);
}

// 4294967295 is the largest value a uint32 solution count can hold. The most negative case needs
// its full magnitude printed, which negating INT64_MIN cannot give.
INSTANTIATE_TEST_SUITE_P(Counts, GroupedNumberTest,
                         testing::Values(TextCase{"zero", 0, "0"}, TextCase{"three_digits", 999, "999"},
                                         TextCase{"first_group", 1000, "1 000"},
                                         TextCase{"millions", 1234567, "1 234 567"},
                                         TextCase{"largest_count", 4294967295, "4 294 967 295"},
                                         TextCase{"negative", -1234, "-1 234"},
                                         TextCase{"most_negative", INT64_MIN, "-9 223 372 036 854 775 808"}),
                         CaseName);

class ElapsedTimeTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(ElapsedTimeTextTest, FormatsTicks) {
    // The text reads hours:minutes:seconds'hundredths at 60 ticks a second. Hundredths are cut,
    // not rounded: 59 ticks give 98. Hours take at least four digits and widen past 9999.
    EXPECT_EQ(engine::ElapsedTimeText(GetParam().value), GetParam().text);
}

// 69 ticks are 1.15 s exactly; a floating-point 1.15 * 100 would round down to 114 hundredths.
INSTANTIATE_TEST_SUITE_P(
    Ticks, ElapsedTimeTextTest,
    testing::Values(TextCase{"zero", 0, "0000:00:00'00"}, TextCase{"ninety_ticks", 90, "0000:00:01'50"},
                    TextCase{"sixty_nine_ticks", 69, "0000:00:01'15"},
                    TextCase{"last_tick_of_a_second", 59, "0000:00:00'98"},
                    TextCase{"hours_minutes_seconds", 223395, "0001:02:03'25"},
                    TextCase{"ten_thousand_hours", 10000LL * 3600 * 60, "10000:00:00'00"}),
    CaseName);

TEST(InternalErrorReportTest, PutsTheDetailUnderTheHeadLine) {
    // The fixed head line and the detail are joined by a single newline.
    EXPECT_EQ(engine::InternalErrorReport("AutoCherche, where is 3 ?"),
              "Error ! Please contact the authors.\nAutoCherche, where is 3 ?");
}

} // namespace
