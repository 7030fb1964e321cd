// The expression evaluator on its own, and the MATHEXPRESSION block that
// uses it.
#include "block_run.h"
#include "interpreter/expression_evaluator.h"
#include "model/numbers.h"
#include "model/run_error.h"

#include <gtest/gtest.h>

namespace {

// What an evaluation gave: the value, or the error's number and text.
struct Outcome {
    QString value;
    int error = 0;
    QString text;
};

// Turns a RunError into data, so a table can hold expected errors beside expected values; anything
// else thrown goes through and fails the test.
Outcome evaluate(ExpressionEvaluator &e, const QString &expression)
{
    try {
        return {e.e_eval(expression), 0, {}};
    } catch (const RunError &err) {
        return {{}, err.number(), err.description()};
    }
}

struct Case {
    QString expression;
    QString value;    // when it evaluates
    int error = 0;    // when it fails
    QString text = {}; // the error's text ("" = not checked)
};

void check(const Case &c)
{
    ExpressionEvaluator e;
    const Outcome o = evaluate(e, c.expression);
    if (c.error == 0) {
        EXPECT_EQ(o.value, c.value) << qPrintable(c.expression) << " failed with " << o.error << " "
                                    << qPrintable(o.text);
        EXPECT_EQ(o.error, 0) << qPrintable(c.expression);
    } else {
        EXPECT_EQ(o.error, c.error) << qPrintable(c.expression) << " gave " << qPrintable(o.value) << " / "
                                    << qPrintable(o.text);
        if (!c.text.isEmpty())
            EXPECT_EQ(o.text, c.text) << qPrintable(c.expression);
    }
}

} // namespace

TEST(ExpressionEvaluator, OperatorsPrecedenceAndAssociativity)
{
    const Case cases[] = {
        {"2+3*4", "14"},
        {"(2+3)*4", "20"},
        {"2^3^2", "64"}, // left-associative
        {"-2^2", "-4"},  // unary minus looser than ^
        {"2^-2", "0.25"},
        {"-2*3", "-6"},
        {"--3", "3"},
        {"10-4-3", "3"},
        {"2*3^2", "18"},
        {"7 \\ 2", "3"},
        {"-7 \\ 2", "-3"},
        {"2.5 \\ 1", "2"}, // operands rounded, ties to even
        {"3.5 \\ 1", "4"},
        {"7 / 2", "3.5"},
        {"1/3", "0.333333333333333"},
        {"0.1+0.2", "0.3"},
        {"-7 mod 3", "-1"},
        {"7 mod -3", "1"},
        {"7.5 mod 2", "0"},     // 8 mod 2
        {"10 - 7 mod 4", "7"},  // mod tighter than -
        {"9 \\ 2 mod 3", "1"},  // \ tighter than mod: 4 mod 3
        {"1 < 2", "-1"},
        {"1 = 2", "0"},
        {"2 <> 3", "-1"},
        {"2 <= 2", "-1"},
        {"3 >= 4", "0"},
        {"1 < 2 < 3", "-1"}, // (-1) < 3
        {"3 > 2 > 1", "0"},  // (-1) > 1
        {"not 0", "-1"},
        {"not 1 = 2", "-1"},
        {"not 5", "-6"},
        {"1 < 2 and 3 < 4", "-1"},
        {"6 and 3", "2"},
        {"6 or 3", "7"},
        {"6 xor 3", "5"},
        {"0 eqv 0", "-1"},
        {"0 imp 0", "-1"},
        {"-1 imp 0", "0"},
        {"0 or 0 xor -1", "-1"},
        {"-1 and 0 or -1", "-1"},
        {"1 AND 1", "1"},
        {"1 Or 2", "3"},
        {"1+2 = 3", "-1"},
        {"1.2.3", "1.2"},
        {".", "0"},
        {".5", "0.5"},
        {"5.", "5"},
        {"1000000*1000000000", "1E+15"},
        {" \t2\r\n+\n3 ", "5"}, // blanks, TABs and line breaks between tokens
        {"((((7))))", "7"},
    };
    for (const Case &c : cases)
        check(c);
}

TEST(ExpressionEvaluator, Functions)
{
    // Names match in any letter case, with blanks allowed before the parenthesis. fix cuts towards
    // zero and int goes down, so -2.7 gives -2 and -3. sqr(2) shows 14 digits because the 15th is
    // 0 and is dropped. In -sqr(4)^2 the call comes first, then the power, then the sign: -(2^2).
    const Case cases[] = {
        {"ABS(-2)", "2"},
        {"abs (-2)", "2"},
        {"Abs\t(\n-2 )", "2"},
        {"atn(1)*4", "3.14159265358979"},
        {"cos(0)", "1"},
        {"sin(0)", "0"},
        {"tan(0)", "0"},
        {"exp(1)", "2.71828182845905"},
        {"exp(-1000)", "0"},
        {"fix(-2.7)", "-2"},
        {"int(-2.7)", "-3"},
        {"log(1)", "0"},
        {"log(10)", "2.30258509299405"},
        {"sgn(-5)", "-1"},
        {"sgn(0)", "0"},
        {"sgn(0.1)", "1"},
        {"sqr(16)", "4"},
        {"sqr(2)", "1.4142135623731"},
        {"sqr(abs(-16))+1", "5"},
        {"-sqr(4)^2", "-4"},
    };
    for (const Case &c : cases)
        check(c);
}

// The number tells where the parser stood: 59000 for a token left over after a complete
// expression, 59001 for one where an operand should start, 59003 for a missing parenthesis and
// 59004 for a function that is unknown or refuses its argument. Plain arithmetic keeps the numbers
// 5, 6 and 11.
TEST(ExpressionEvaluator, ErrorsHaveTheirNumbersAndTexts)
{
    // Names in the function errors keep the case of their first letter and go to small letters in
    // the rest: SQRT becomes Sqrt. There is no exponent notation, so 1e3 reads as 1 followed by
    // the name e3. => splits into = and a > that cannot start an operand. The long product is 35
    // factors of 10^9, so 10^315, beyond the largest double of about 1.8 * 10^308. The last case
    // divides -2147483648 by -1, and 2147483648 does not fit in 32 bits.
    const Case cases[] = {
        {"", {}, 59001, "Syntax error, token = ''"},
        {"   ", {}, 59001, "Syntax error, token = ''"},
        {"+5", {}, 59001, "Syntax error, token = '+'"},
        {"2*", {}, 59001, "Syntax error, token = ''"},
        {"1 2", {}, 59000, "Syntax error, token = '2'"},
        {"1e3", {}, 59000, "Syntax error, token = 'e3'"},
        {"1E3", {}, 59000, "Syntax error, token = 'E3'"},
        {"1>>2", {}, 59000, "Syntax error, token = '>>'"},
        {"1 => 2", {}, 59001, "Syntax error, token = '>'"},
        {"1 << 2", {}, 59001, "Syntax error, token = '<'"},
        {"2)", {}, 59000, "Syntax error, token = ')'"},
        {"1 Not 2", {}, 59000, "Syntax error, token = 'Not'"},
        {"and 1", {}, 59001, "Syntax error, token = 'and'"},
        {"é", {}, 59001, "Syntax error, token = 'é'"},
        {"\xF0\x9F\x98\x80", {}, 59001, QString::fromUtf8("Syntax error, token = '\xF0\x9F\x98\x80'")},
        {"(1+2", {}, 59003, "Expected ), got ''"},
        {"x+1", {}, 59003, "Expected (, got '+'"},
        {"Count", {}, 59003, "Expected (, got ''"},
        {"max(1,2)", {}, 59003, "Expected ), got ','"},
        {"SQRT(4)", {}, 59004, "Sqrt() error: Undefined function 'Sqrt'"},
        {"foo_Bar1(1)", {}, 59004, "foo_bar1() error: Undefined function 'foo_bar1'"},
        {"sqr(-1)", {}, 59004, "sqr() error: Invalid procedure call or argument"},
        {"log(0)", {}, 59004, "log() error: Invalid procedure call or argument"},
        {"LOG(-1)", {}, 59004, "Log() error: Invalid procedure call or argument"},
        {"exp(1000)", {}, 59004, "exp() error: Overflow"},
        {"foo(1/0)", {}, 11, "Division by zero"}, // the argument fails first
        {"1/0", {}, 11, "Division by zero"},
        {"5 \\ 0", {}, 11},
        {"5 mod 0", {}, 11},
        {"5 \\ 0.4", {}, 11}, // the divisor rounds to 0
        {"0/0", {}, 6},
        {"0^-1", {}, 11},
        {"(0-8)^(1/3)", {}, 5},
        {"10^400", {}, 6},
        {"1000000000*1000000000*1000000000*1000000000*1000000000*1000000000*1000000000*"
         "1000000000*1000000000*1000000000*1000000000*1000000000*1000000000*1000000000*"
         "1000000000*1000000000*1000000000*1000000000*1000000000*1000000000*1000000000*"
         "1000000000*1000000000*1000000000*1000000000*1000000000*1000000000*1000000000*"
         "1000000000*1000000000*1000000000*1000000000*1000000000*1000000000*1000000000",
         {}, 6},
        {"2147483648 \\ 1", {}, 6},  // integer operands beyond 32 bits
        {"1 and 3000000000", {}, 6},
        {"not 2147483648", {}, 6},
        {"(0-2147483647-1) \\ (0-1)", {}, 6},
    };
    for (const Case &c : cases)
        check(c);
}

TEST(ExpressionEvaluator, DeepNestingFailsInsteadOfOverflowingTheStack)
{
    for (const QString &prefix : {QStringLiteral("("), QStringLiteral("-"), QStringLiteral("not "),
                                  QStringLiteral("abs(")}) {
        QString deep = prefix.repeated(10000) + QStringLiteral("1");
        // The parentheses are closed, so depth is the one thing wrong with the text.
        if (prefix.endsWith('('))
            deep += QStringLiteral(")").repeated(10000);
        ExpressionEvaluator e;
        const Outcome o = evaluate(e, deep);
        EXPECT_EQ(o.error, 28) << qPrintable(prefix);
        EXPECT_EQ(o.text, "Out of stack space");
        // The evaluator is whole afterwards.
        EXPECT_EQ(evaluate(e, "2+3*4").value, "14");
    }
    // Nesting that a person writes is far within the limit.
    check({QStringLiteral("(").repeated(200) + "1" + QStringLiteral("+1)").repeated(200), "201"});
}

TEST(ExpressionEvaluator, AnEvaluationStartsAfreshAfterAFailure)
{
    ExpressionEvaluator e;
    // This stops at the missing parenthesis, and "1 2" stops with a token left over; neither may
    // leak into the next evaluation.
    EXPECT_EQ(evaluate(e, "(1+2").error, 59003);
    EXPECT_EQ(evaluate(e, "1+2").value, "3");
    EXPECT_EQ(evaluate(e, "1 2").error, 59000);
    EXPECT_EQ(evaluate(e, "4").value, "4");
}

TEST(ExpressionEvaluator, TheTokenizerReadsNamesNumbersAndOperators)
{
    ExpressionEvaluator e;
    // Longest match decides: >=< gives >= and then <, and 3..1 stays one number token. Operators
    // and words are their own kind, in small letters, while the text keeps a capital first letter:
    // MOD is kind mod, text Mod.
    e.start(QStringLiteral("12.5 SQr_2X MOD <> <= >> >=< x\t\\_ 3..1 ( "));
    const struct {
        QString kind, text;
    } expected[] = {
        {"num", "12.5"}, {"id", "Sqr_2x"}, {"mod", "Mod"}, {"<>", "<>"}, {"<=", "<="}, {">>", ">>"},
        {">=", ">="},    {"<", "<"},       {"id", "x"},    {"\\", "\\"}, {"id", "_"},   {"num", "3..1"},
        {"(", "("},      {"", ""},         {"", ""},
    };
    // start() has already read the first token, so the check comes before e_nxt(). The two empty
    // rows show that moving on at the end stays at the end.
    for (const auto &token : expected) {
        EXPECT_EQ(e.tokenKind(), token.kind);
        EXPECT_EQ(e.tokenText(), token.text);
        e.e_nxt();
    }
}

TEST(ExpressionEvaluator, RndDrawsFromTheGivenGenerator)
{
    // Equal seeds make b a forecast of what a will draw.
    RandomGenerator a(42), b(42);
    ExpressionEvaluator e(&a);
    const QString first = e.e_eval("rnd(1)");
    EXPECT_EQ(first, NumberText(b.next()));
    // rnd(0) draws nothing, which is why b's second number still matches rnd(5) below.
    EXPECT_EQ(e.e_eval("rnd(0)"), first);                 // the last number again
    EXPECT_EQ(e.e_eval("rnd(5)"), NumberText(b.next())); // the next one
    EXPECT_EQ(e.e_eval("rnd(-3)"), e.e_eval("rnd(-3)"));  // fixed by the argument
    EXPECT_NE(e.e_eval("rnd(-3)"), e.e_eval("rnd(-4)"));
    for (int i = 0; i < 1000; ++i) {
        const double r = ReadNumber(e.e_eval("rnd(1)"));
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
}

TEST(ExpressionEvaluator, TwoInstancesShareNothing)
{
    // One stops in the middle of an expression; the other is not affected.
    ExpressionEvaluator builder, interpreter;
    EXPECT_EQ(evaluate(builder, "(1+").error, 59001);
    EXPECT_EQ(interpreter.e_eval("2*(3+4)"), "14");
    EXPECT_EQ(builder.Evaluate("1+1"), "2");
    // Their random numbers come from their own generators.
    RandomGenerator g1(7), g2(7);
    ExpressionEvaluator e1(&g1), e2(&g2);
    // With a shared generator the second evaluator would get the next number; equal values in both
    // rounds show that each has its own.
    EXPECT_EQ(e1.e_eval("rnd(1)"), e2.e_eval("rnd(1)"));
    EXPECT_EQ(e1.e_eval("rnd(1)"), e2.e_eval("rnd(1)"));
}

TEST(ExpressionEvaluator, MapValue)
{
    // The arguments are the value, the input range and the output range. The output range may
    // fall: 5 lies halfway in 0 to 10, so halfway from 100 to 0 is 50. With 3 to 3 there is no
    // width to divide by, and the start of the output range, 7, comes back.
    EXPECT_DOUBLE_EQ(MapValue(512, 0, 1023, 0, 255), 512.0 * 255 / 1023);
    EXPECT_DOUBLE_EQ(MapValue(5, 0, 10, 100, 0), 50);
    EXPECT_DOUBLE_EQ(MapValue(5, 3, 3, 7, 9), 7); // empty input range
}

// ---- MATHEXPRESSION ------------------------------------------------------

TEST(MathExpressionBlock, StoresTheValue)
{
    BlockRun t;
    t.runBlock("MATHEXPRESSION", {"r", "2+3*4"});
    EXPECT_EQ(t.value("r"), "14");
    EXPECT_EQ(t.messages(), "");
}

TEST(MathExpressionBlock, AnErrorEndsTheRunWithTheReportAndKeepsTheTarget)
{
    const struct {
        QString expression;
        int error;
        QString text;
    } cases[] = {
        {"(1+2", 59003, "Expected ), got ''"},
        {"1/0", 11, "Division by zero"},
        {"SQRT(4)", 59004, "Sqrt() error: Undefined function 'Sqrt'"},
        {"", 59001, "Syntax error, token = ''"},
        {QStringLiteral("(").repeated(10000) + "1" + QStringLiteral(")").repeated(10000), 28, "Out of stack space"},
    };
    for (const auto &c : cases) {
        BlockRun t;
        // r starts as "old", so an assignment made before the evaluation failed would show.
        t.runBlock("MATHEXPRESSION", {"r", c.expression}, {{"r", "old"}});
        // left(20) keeps the 20001 characters of the nested case out of the failure text.
        EXPECT_EQ(t.errorNumber(), c.error) << qPrintable(c.expression.left(20));
        EXPECT_EQ(t.messages(), "timerRunner_Timer(). ERROR CATCHED: \r\nSource: Tarnwick\r\nDescription: " + c.text
                                    + "\r\nError number: " + QString::number(c.error) + "\r\n");
        EXPECT_EQ(t.value("r"), "old");
        EXPECT_FALSE(t.run.isRunActive());
    }
}

TEST(MathExpressionBlock, TheExpressionIsUsedAsTyped)
{
    // A variable of the expression's name does not stand in for it, and a
    // name inside the expression is a function call.
    BlockRun t;
    // Read as a variable, e would give 1+1 and so 2; read as typed it is a function name without
    // its parenthesis, hence 59003.
    t.runBlock("MATHEXPRESSION", {"r", "e"}, {{"e", "1+1"}, {"r", "old"}});
    EXPECT_EQ(t.errorNumber(), 59003);
    EXPECT_EQ(t.value("r"), "old");
}
