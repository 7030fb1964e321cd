/*
 * Computes an expression's value while reading it, without storing any intermediate form. start
 * loads the text and reads the first token; e_prs then consumes operands and operators, calling
 * itself for nested parts and advancing through e_nxt and e_match, and e_eval turns the result
 * into text. The position, current token and depth are shared members, so each step relies on the
 * one before having left the first unread token current. Errors are thrown as RunErrors from
 * wherever they arise and unwind the whole recursion. The free functions at the end hold
 * arithmetic that can be used without an evaluator.
 */
#include "interpreter/expression_evaluator.h"

#include "model/numbers.h"
#include "model/run_error.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace {

// Other spaces, such as a no-break space, are not skipped; they become an Other token and end in a
// syntax error.
bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Only "a".."z" in either case: other letters are tokens of their own.
bool isLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

QChar asciiLower(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ? QChar(c.unicode() + 32) : c;
}

using Token = ExpressionEvaluator::Token;

// The token of a name that is a keyword (in lower case); Name otherwise.
Token keyword(const QString &lower)
{
    // No word here is longer than three letters, and e_nxt relies on that: it does not look up
    // longer names. A longer keyword needs that test changed too.
    static const struct {
        const char *word;
        Token token;
    } keywords[] = {
        {"and", Token::And}, {"eqv", Token::Eqv}, {"imp", Token::Imp}, {"mod", Token::Mod},
        {"not", Token::Not}, {"or", Token::Or},   {"xor", Token::Xor},
    };
    for (const auto &k : keywords) {
        if (lower == QLatin1String(k.word))
            return k.token;
    }
    return Token::Name;
}

// The binding level of a binary operator; 0 for any other token.
int operatorLevel(Token token)
{
    // e_prs compares these levels with its own minimum, so only their order matters, apart from
    // the levels it names itself: 11 after unary minus and 6 after "not". The 0 for ")" and the
    // end of input is what stops its loop.
    switch (token) {
    case Token::Power:
        return 11;
    case Token::Times:
    case Token::Divide:
        return 10;
    case Token::IntDivide:
        return 9;
    case Token::Mod:
        return 8;
    case Token::Plus:
    case Token::Minus:
        return 7;
    case Token::Equal:
    case Token::NotEqual:
    case Token::Less:
    case Token::Greater:
    case Token::LessEqual:
    case Token::GreaterEqual:
        return 6;
    case Token::And:
        return 5;
    case Token::Or:
        return 4;
    case Token::Xor:
        return 3;
    case Token::Eqv:
        return 2;
    case Token::Imp:
        return 1;
    default:
        return 0;
    }
}

// The token of one character that stands alone.
Token singleCharacter(QChar c)
{
    // "<" and ">" are absent because e_nxt handles them first, as they may begin a two-character
    // operator.
    switch (c.unicode()) {
    case '^':
        return Token::Power;
    case '*':
        return Token::Times;
    case '/':
        return Token::Divide;
    case '\\':
        return Token::IntDivide;
    case '+':
        return Token::Plus;
    case '-':
        return Token::Minus;
    case '=':
        return Token::Equal;
    case '(':
        return Token::LeftParen;
    case ')':
        return Token::RightParen;
    default:
        return Token::Other;
    }
}

double truth(bool b)
{
    // -1 has all 32 bits set, so the bitwise operators also work as logical ones on comparison
    // results: "not (1=1)" is ~(-1), which is 0.
    return b ? -1.0 : 0.0;
}

double checkedResult(double r)
{
    // Catches infinity and not-a-number alike, so neither can travel on into later steps.
    if (!std::isfinite(r))
        throw RunError::overflow();
    return r;
}

RunError syntaxError(int number, const QString &text)
{
    return {number, QStringLiteral("Syntax error, token = '") + text + QLatin1Char('\'')};
}

// Counts the nesting of operands for as long as it lives.
class DepthGuard {
public:
    explicit DepthGuard(int &depth) : mDepth(depth)
    {
        if (++mDepth > ExpressionEvaluator::kMaxDepth) {
            // A constructor that throws gets no destructor call, so the count is taken back by
            // hand.
            --mDepth;
            throw RunError(28, QStringLiteral("Out of stack space"));
        }
    }
    ~DepthGuard() { --mDepth; }
    DepthGuard(const DepthGuard &) = delete;
    DepthGuard &operator=(const DepthGuard &) = delete;

private:
    int &mDepth;
};

} // namespace

// Without a given generator mRandom points into this same object, so a memberwise copy would draw
// from the generator of the original.
ExpressionEvaluator::ExpressionEvaluator(RandomGenerator *random) : mRandom(random ? random : &mOwnRandom) {}

void ExpressionEvaluator::start(const QString &expression)
{
    mInput = expression;
    mPos = 0;
    mDepth = 0;
    // e_prs looks at the current token before reading another, so the first one must be ready.
    e_nxt();
}

QString ExpressionEvaluator::e_eval(const QString &expression)
{
    start(expression);
    const double value = e_prs(1);
    // e_prs stops without complaint at a token that is no operator. For "1 2" it returns 1 with
    // "2" still current, which is caught here.
    if (mToken != Token::End)
        throw syntaxError(59000, mText);
    return NumberText(value);
}

void ExpressionEvaluator::e_nxt()
{
    // Everything is set to the end state first, so the early return below leaves a complete End
    // token.
    mKind.clear();
    mText.clear();
    mToken = Token::End;
    const qsizetype size = mInput.size();
    while (mPos < size && isBlank(mInput[mPos]))
        ++mPos;
    if (mPos >= size)
        return; // the end: kind and text ""
    const qsizetype start = mPos;
    const QChar c = mInput[mPos++];
    // Digits and points are taken greedily, so "1.2.3" is one token whose value is left to
    // ReadNumber. "1e5" splits into the number "1" and the name "e5", and fails as a leftover
    // token.
    if (isDigit(c) || c == QLatin1Char('.')) {
        while (mPos < size && (isDigit(mInput[mPos]) || mInput[mPos] == QLatin1Char('.')))
            ++mPos;
        mToken = Token::Number;
        mKind = QStringLiteral("num");
        mText = mInput.mid(start, mPos - start);
    } else if (isLetter(c) || c == QLatin1Char('_')) {
        while (mPos < size && (isLetter(mInput[mPos]) || isDigit(mInput[mPos]) || mInput[mPos] == QLatin1Char('_')))
            ++mPos;
        // The first character as typed, the rest in lower case.
        mText = mInput.mid(start, mPos - start);
        QChar *chars = mText.data();
        // The text serves error messages, where "SQR" appears as "Sqr"; a keyword's kind is in
        // lower case throughout.
        for (qsizetype i = 1; i < mText.size(); ++i)
            chars[i] = asciiLower(chars[i]);
        mToken = Token::Name;
        // The whole run of letters and digits counts, so "mod2" is a name and not "mod" followed
        // by 2.
        if (mText.size() <= 3) {
            QString lower = mText;
            lower[0] = asciiLower(lower[0]);
            mToken = keyword(lower);
            if (mToken != Token::Name)
                mKind = lower;
        }
        if (mToken == Token::Name)
            mKind = QStringLiteral("id");
    } else if (c == QLatin1Char('<') || c == QLatin1Char('>')) {
        const bool less = c == QLatin1Char('<');
        mKind = c;
        mToken = less ? Token::Less : Token::Greater;
        // The second character must follow at once: "< =" is read as two tokens.
        if (mPos < size && (mInput[mPos] == QLatin1Char('=') || mInput[mPos] == QLatin1Char('>'))) {
            const bool equal = mInput[mPos] == QLatin1Char('=');
            mKind.append(mInput[mPos++]);
            mToken = less ? (equal ? Token::LessEqual : Token::NotEqual)
                          : (equal ? Token::GreaterEqual : Token::Other); // ">>" is no operator
        }
    } else {
        // One character; a character beyond 16 bits is one token too.
        if (c.isHighSurrogate() && mPos < size && mInput[mPos].isLowSurrogate())
            ++mPos;
        mToken = mPos - start == 1 ? singleCharacter(c) : Token::Other;
        mKind = mInput.mid(start, mPos - start);
    }
    if (mText.isEmpty())
        mText = mKind;
}

void ExpressionEvaluator::e_match(const QString &token)
{
    // The test comes before the advance, so the message shows the token found. For "sqr(4" that is
    // the empty text of the end.
    if (mKind != token)
        throw RunError(59003, QStringLiteral("Expected ") + token + QStringLiteral(", got '") + mText
                                  + QLatin1Char('\''));
    e_nxt();
}

// Parses one operand and then every following operator of level p or higher. On entry the
// operand's first token is current; on return, the first token not used.
double ExpressionEvaluator::e_prs(int p)
{
    const DepthGuard guard(mDepth);
    double value = 0;
    switch (mToken) {
    case Token::Number:
        value = ReadNumber(mText);
        e_nxt();
        break;
    case Token::Minus:
        e_nxt();
        // Level 11 lets only "^" bind tighter than the sign, so "-2^2" is -(2^2) = -4.
        value = -e_prs(11);
        break;
    case Token::Not:
        e_nxt();
        // Level 6 takes in a whole comparison but stops before "and": "not 1=2 and 0" is (not
        // (1=2)) and 0.
        value = ~ToInt32(e_prs(6));
        break;
    case Token::LeftParen:
        e_nxt();
        value = e_prs(1);
        e_match(QStringLiteral(")"));
        break;
    case Token::Name: {
        // The name is copied because the next e_nxt overwrites mText.
        const QString name = mText;
        e_nxt();
        e_match(QStringLiteral("("));
        const double arg = e_prs(1);
        e_match(QStringLiteral(")"));
        value = e_function(name, arg);
        break;
    }
    default:
        throw syntaxError(59001, mText);
    }
    // The level is read anew each round, as the recursive call has moved the token on. In "2+3*4"
    // the right side of "+" is read with minimum 8, takes "*" (10) and gives 12, so the sum is 14.
    for (int level = operatorLevel(mToken); level > 0 && level >= p; level = operatorLevel(mToken)) {
        const Token op = mToken;
        e_nxt();
        // One level higher keeps equal operators out of the right side, which makes them group
        // from the left: "10-3-2" is 7-2 = 5, and "2^3^2" is 8^2 = 64.
        const double right = e_prs(level + 1);
        value = applyOperator(op, value, right);
    }
    return value;
}

double ExpressionEvaluator::applyOperator(Token op, double left, double right)
{
    switch (op) {
    case Token::Power: {
        // Tested before std::pow, which would give infinity and so be reported as overflow.
        if (left == 0 && right < 0)
            throw RunError::divisionByZero();
        const double p = std::pow(left, right);
        if (std::isnan(p))
            throw RunError::invalidArgument(); // a negative base with a fraction
        return checkedResult(p);
    }
    case Token::Times:
        return checkedResult(left * right);
    case Token::Divide:
        return checkedResult(QuotientOf(left, right));
    case Token::Plus:
        return checkedResult(left + right);
    case Token::Minus:
        return checkedResult(left - right);
    case Token::Equal:
        return truth(left == right);
    case Token::NotEqual:
        return truth(left != right);
    case Token::Less:
        return truth(left < right);
    case Token::Greater:
        return truth(left > right);
    case Token::LessEqual:
        return truth(left <= right);
    case Token::GreaterEqual:
        return truth(left >= right);
    default:
        break;
    }
    // The integer operators.
    const std::int32_t a = ToInt32(left), b = ToInt32(right);
    switch (op) {
    case Token::IntDivide:
        if (b == 0)
            throw RunError::divisionByZero();
        // The quotient 2147483648 does not fit in 32 bits, and the C++ division would be
        // undefined.
        if (a == INT32_MIN && b == -1)
            throw RunError::overflow();
        return a / b;
    case Token::Mod:
        if (b == 0)
            throw RunError::divisionByZero();
        // The remainder by -1 is 0 for every a, and computing it for INT32_MIN would be undefined.
        // Otherwise the result takes the sign of a: -7 mod 3 is -1.
        return b == -1 ? 0 : a % b;
    case Token::And:
        return a & b;
    case Token::Or:
        return a | b;
    case Token::Xor:
        return a ^ b;
    case Token::Eqv:
        return ~(a ^ b);
    case Token::Imp:
        return ~a | b;
    default:
        // Reached only if a token gets a level in operatorLevel but no case here. It is not a
        // RunError, so it does not pass for a mistake in the expression.
        throw std::logic_error("not a binary operator");
    }
}

double ExpressionEvaluator::e_function(const QString &func, double arg)
{
    try {
        const QString name = func.toLower();
        if (name == QLatin1String("abs"))
            return std::fabs(arg);
        if (name == QLatin1String("atn"))
            return std::atan(arg);
        if (name == QLatin1String("cos"))
            return checkedResult(std::cos(arg));
        if (name == QLatin1String("exp"))
            return checkedResult(std::exp(arg));
        // fix cuts towards zero and int goes down: for -2.5 they give -2 and -3.
        if (name == QLatin1String("fix"))
            return std::trunc(arg);
        if (name == QLatin1String("int"))
            return std::floor(arg);
        if (name == QLatin1String("log"))
            return LogOf(arg);
        if (name == QLatin1String("rnd"))
            return mRandom->rnd(arg);
        if (name == QLatin1String("sgn"))
            return arg > 0 ? 1.0 : arg < 0 ? -1.0 : 0.0;
        if (name == QLatin1String("sin"))
            return checkedResult(std::sin(arg));
        if (name == QLatin1String("sqr"))
            return SquareRootOf(arg);
        if (name == QLatin1String("tan"))
            return checkedResult(std::tan(arg));
        throw RunError(59002, QStringLiteral("Undefined function '") + func + QLatin1Char('\''));
    } catch (const RunError &e) {
        // The argument was evaluated before this call, so an error inside it is not wrapped again:
        // "sqr(log(0))" names only log.
        throw RunError(59004, func + QStringLiteral("() error: ") + e.description());
    }
}

double LogOf(double x)
{
    // Written as a negation so that not-a-number is refused too.
    if (!(x > 0))
        throw RunError::invalidArgument();
    return std::log(x);
}

double SquareRootOf(double x)
{
    // Tested first because std::sqrt would return not-a-number here instead of raising an error.
    if (x < 0)
        throw RunError::invalidArgument();
    return std::sqrt(x);
}

double QuotientOf(double a, double b)
{
    // The "\" operator does not come through here, so 0/0 gives overflow while 0\0 gives division
    // by zero.
    if (b == 0)
        throw a == 0 ? RunError::overflow() : RunError::divisionByZero();
    return a / b;
}

double MapValue(double x, double inMin, double inMax, double outMin, double outMax)
{
    const double inRange = inMax - inMin;
    if (inRange == 0)
        return outMin;
    // The result is not held to the output range: mapping 0..10 to 0..100, 5 gives 0 + 5 * 100 /
    // 10 = 50 and 15 gives 150. A reversed range works as well.
    return outMin + (x - inMin) * (outMax - outMin) / inRange;
}
