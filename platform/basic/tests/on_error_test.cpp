/*
 * Checks the helpers that stand in for BASIC's error handling around a callable. Each helper runs
 * the callable once and deals with a BasicError in its own way: it reports failure, lets one
 * chosen number through, or returns a fallback value. Exceptions of other types must pass through
 * untouched. A small statement object that counts its runs and raises a chosen error drives the
 * first two tests, and lambdas drive the rest.
 */
#include "basic/on_error.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using dos::BasicError;

// A statement that raises error `number` (0: none) after noting that it ran.
struct Statement {
    int number;
    // A pointer, so that the count reaches the test even if a helper runs a copy of the statement.
    int* ran;
    void operator()() const {
        // Counted before the throw, so a failing run counts too.
        ++*ran;
        if (number != 0) throw BasicError(number);
    }
};

TEST(OnErrorTest, ResumeNextDropsBasicErrorsAndSaysWhetherTheStatementCompleted) {
    for (const int number : {0, 5, 52, 53, 76}) {
        SCOPED_TRACE(number);
        int ran = 0;
        EXPECT_EQ(basic::resumeNext(Statement{number, &ran}), number == 0);
        std::vector<int> seen;
        // The optional handler gets the error number, and only on failure: for 53 `seen` holds one
        // 53, for 0 it stays empty.
        EXPECT_EQ(basic::resumeNext(Statement{number, &ran}, [&](int n) { seen.push_back(n); }), number == 0);
        // One run for each of the two calls above; a helper that retried a failing statement would
        // give more.
        EXPECT_EQ(ran, 2);
        EXPECT_EQ(seen, number == 0 ? std::vector<int>{} : std::vector<int>{number});
    }
}

// The kept error is rethrown to the caller; another error is dropped and reported as false. The
// rows 52 but 52 and 52 but 53 show that the comparison decides, not the number itself.
TEST(OnErrorTest, IgnoreAllButLetsOnlyThatErrorThrough) {
    struct Case {
        int raised;
        int kept;
        bool completed;
        bool propagates;
    };
    const Case cases[] = {
        {0, 52, true, false},
        {53, 52, false, false},
        {76, 52, false, false},
        {52, 52, false, true},
        {52, 53, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.raised << " but " << k.kept);
        int ran = 0;
        if (k.propagates) {
            try {
                basic::ignoreAllBut(k.kept, Statement{k.raised, &ran});
                // Reached only if the helper swallowed the error. The catch block then checks that
                // the number arrived unchanged.
                ADD_FAILURE() << "error did not propagate";
            } catch (const BasicError& e) {
                EXPECT_EQ(e.number(), k.raised);
            }
        } else {
            EXPECT_EQ(basic::ignoreAllBut(k.kept, Statement{k.raised, &ran}), k.completed);
        }
        EXPECT_EQ(ran, 1);
    }
}

TEST(OnErrorTest, ValueOrGivesTheFallbackOnABasicError) {
    // size(n) builds a callable that raises error n, or returns a size when n is 0.
    const auto size = [](int number) {
        return [number]() -> long long {
            if (number != 0) throw BasicError(number);
            return 5'000'000'000LL;  // 64-bit sizes keep their type
        };
    };
    // The fallback is a plain int, yet the result must not be narrowed to it: 5,000,000,000 does
    // not fit in 32 bits.
    EXPECT_EQ(basic::valueOr(0, size(0)), 5'000'000'000LL);
    EXPECT_EQ(basic::valueOr(-1, size(53)), -1);
    EXPECT_EQ(basic::valueOr(std::nullopt, []() -> std::optional<int> { throw BasicError(76); }), std::nullopt);

    EXPECT_EQ(basic::valueOrEmpty([] { return std::string("C:\\DOCS"); }), "C:\\DOCS");
    EXPECT_EQ(basic::valueOrEmpty([]() -> std::string { throw BasicError(68); }), "");
    // The callable may also return a string literal instead of a std::string.
    EXPECT_EQ(basic::valueOrEmpty([] { return "literal"; }), "literal");

    // An empty optional marks the error, so no ordinary value has to be reserved for it.
    EXPECT_EQ(basic::valueOrNothing([] { return 7; }), std::optional<int>(7));
    EXPECT_EQ(basic::valueOrNothing([]() -> int { throw BasicError(52); }), std::nullopt);
}

// A BasicError is an expected run-time error, anything else a fault in the program itself, which
// must not vanish. Passing a handler to resumeNext makes no difference to that.
TEST(OnErrorTest, OtherExceptionsAreNotBasicErrorsAndGoOn) {
    const auto fails = []() -> int { throw std::runtime_error("not a run-time error"); };
    EXPECT_THROW(basic::resumeNext(fails), std::runtime_error);
    EXPECT_THROW(basic::resumeNext(fails, [](int) {}), std::runtime_error);
    EXPECT_THROW(basic::ignoreAllBut(52, fails), std::runtime_error);
    EXPECT_THROW(basic::valueOr(0, fails), std::runtime_error);
    EXPECT_THROW(basic::valueOrEmpty([]() -> std::string { throw std::logic_error("x"); }), std::logic_error);
    EXPECT_THROW(basic::valueOrNothing(fails), std::runtime_error);
}

}  // namespace
