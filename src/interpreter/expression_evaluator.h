#pragma once
// The expression evaluator: the value of an arithmetic and logical
// expression such as "2+3*4" or "sqr(2) < 1.5 and not 0", as text.
//
// It knows numbers ("12", "1.5", ".5"; no sign, exponent or hex form),
// parentheses, unary "-" and "not", the binary operators
//   ^   * /   \   mod   + -   = <> < > <= >=   and   or   xor   eqv   imp
// (from the tightest to the loosest, all left-associative; "\", "mod" and
// the logical ones work on the operands rounded to 32-bit integers, ties to
// even; true is -1, false 0) and the one-argument functions abs, atn, cos,
// exp, fix, int, log, rnd, sgn, sin, sqr and tan (any letter case). It
// knows no variables and no texts: a name is always a function call.
//
// It reads and computes in one pass (recursive descent with precedence
// climbing) and builds no tree. Failures are RunErrors:
//   59000 "Syntax error, token = '<t>'"   a token is left over
//   59001 "Syntax error, token = '<t>'"   the token cannot begin an operand
//   59003 "Expected <x>, got '<t>'"       a "(" or ")" is missing
//   59004 "<name>() error: <why>"         a function failed, or is unknown
//                                         ("Undefined function '<name>'")
//   6 overflow, 11 division by zero, 5 no real power (from the operators)
//   28 "Out of stack space"                nested too deeply
// Every failure ends the evaluation; nothing of it outlives the call.
//
// An evaluator has no window or global state: the interpreter makes one for
// each MATHEXPRESSION block with the run's random generator, and the
// expression builder keeps its own (with its own generator) to check what
// the user typed. Two instances share nothing. Not re-entrant.
#include <QString>

#include "interpreter/random_generator.h"

class ExpressionEvaluator {
public:
    // rnd() draws from `random` (not owned), or from the evaluator's own
    // generator when none is given.
    explicit ExpressionEvaluator(RandomGenerator *random = nullptr);
    ExpressionEvaluator(const ExpressionEvaluator &) = delete;
    ExpressionEvaluator &operator=(const ExpressionEvaluator &) = delete;

    // The value of the whole expression as number text (NumberText).
    QString e_eval(const QString &expression);
    // The expression builder's name for the same operation.
    QString Evaluate(const QString &expression) { return e_eval(expression); }

    // Makes the expression the remaining input and reads its first token.
    void start(const QString &expression);

    // The inner operations, open for tests of the tokenizer.
    double e_prs(int p);
    void e_nxt();
    void e_match(const QString &token);
    double e_function(const QString &func, double arg);

    // The current token: its kind ("num", "id", a keyword, an operator or
    // other single character, "" at the end) and its text as read.
    const QString &tokenKind() const { return mKind; }
    const QString &tokenText() const { return mText; }

    // How deeply operands may nest before the evaluation gives up with
    // "Out of stack space" (28) rather than exhausting the real stack.
    static constexpr int kMaxDepth = 1000;

    // The kinds of token the parser tells apart; the kind text above says
    // the same for callers.
    enum class Token : unsigned char {
        End, Number, Name, Other, LeftParen, RightParen, Not,
        // The binary operators.
        Power, Times, Divide, IntDivide, Mod, Plus, Minus,
        Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual,
        And, Or, Xor, Eqv, Imp,
    };

private:
    static double applyOperator(Token op, double left, double right);

    RandomGenerator mOwnRandom;
    RandomGenerator *mRandom;
    QString mInput;      // the expression
    qsizetype mPos = 0;  // where the remaining input begins
    QString mKind;
    QString mText;
    Token mToken = Token::End;
    int mDepth = 0;
};

// The functions the evaluator shares with the LOG, SQR and DIVIDE blocks.
// The natural logarithm; error 5 for x of 0 or less.
double LogOf(double x);
// The square root; error 5 for x below 0.
double SquareRootOf(double x);
// a / b; b of 0 is division by zero (11), or overflow (6) when a is 0 too.
// The quotient itself is not checked.
double QuotientOf(double a, double b);

// outMin + (x - inMin) * (outMax - outMin) / (inMax - inMin); outMin when
// the input range is empty.
double MapValue(double x, double inMin, double inMax, double outMin, double outMax);
