#include "interpreter/expression_evaluator.h"

#include "model/numbers.h"
#include "model/run_error.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace {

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

bool isKeyword(const QString &lower)
{
    static const char *const keywords[] = {"and", "eqv", "imp", "mod", "not", "or", "xor"};
    for (const char *k : keywords) {
        if (lower == QLatin1String(k))
            return true;
    }
    return false;
}

// The binding level of a binary operator token; 0 for any other token.
int operatorLevel(const QString &kind)
{
    static const struct {
        const char *token;
        int level;
    } levels[] = {
        {"^", 11}, {"*", 10}, {"/", 10},  {"\\", 9}, {"mod", 8}, {"+", 7},   {"-", 7},   {"=", 6},   {"<>", 6},
        {"<", 6},  {">", 6},  {"<=", 6},  {">=", 6}, {"and", 5}, {"or", 4},  {"xor", 3}, {"eqv", 2}, {"imp", 1},
    };
    if (kind.isEmpty() || kind.size() > 3)
        return 0;
    for (const auto &l : levels) {
        if (kind == QLatin1String(l.token))
            return l.level;
    }
    return 0;
}

double truth(bool b)
{
    return b ? -1.0 : 0.0;
}

double checkedResult(double r)
{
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

ExpressionEvaluator::ExpressionEvaluator(RandomGenerator *random) : mRandom(random ? random : &mOwnRandom) {}

void ExpressionEvaluator::start(const QString &expression)
{
    mInput = expression;
    mPos = 0;
    mDepth = 0;
    e_nxt();
}

QString ExpressionEvaluator::e_eval(const QString &expression)
{
    start(expression);
    const double value = e_prs(1);
    if (!mKind.isEmpty())
        throw syntaxError(59000, mText);
    return NumberText(value);
}

void ExpressionEvaluator::e_nxt()
{
    mKind.clear();
    mText.clear();
    const qsizetype size = mInput.size();
    while (mPos < size && isBlank(mInput[mPos]))
        ++mPos;
    if (mPos >= size)
        return; // the end: kind and text ""
    const qsizetype start = mPos;
    const QChar c = mInput[mPos++];
    if (isDigit(c) || c == QLatin1Char('.')) {
        while (mPos < size && (isDigit(mInput[mPos]) || mInput[mPos] == QLatin1Char('.')))
            ++mPos;
        mKind = QStringLiteral("num");
        mText = mInput.mid(start, mPos - start);
    } else if (isLetter(c) || c == QLatin1Char('_')) {
        mText.append(c);
        while (mPos < size && (isLetter(mInput[mPos]) || isDigit(mInput[mPos]) || mInput[mPos] == QLatin1Char('_')))
            mText.append(asciiLower(mInput[mPos++]));
        QString lower = mText;
        lower[0] = asciiLower(lower[0]);
        mKind = isKeyword(lower) ? lower : QStringLiteral("id");
    } else if (c == QLatin1Char('<') || c == QLatin1Char('>')) {
        mKind = c;
        if (mPos < size && (mInput[mPos] == QLatin1Char('=') || mInput[mPos] == QLatin1Char('>')))
            mKind.append(mInput[mPos++]);
    } else {
        // One character; a character beyond 16 bits is one token too.
        if (c.isHighSurrogate() && mPos < size && mInput[mPos].isLowSurrogate())
            ++mPos;
        mKind = mInput.mid(start, mPos - start);
    }
    if (mText.isEmpty())
        mText = mKind;
}

void ExpressionEvaluator::e_match(const QString &token)
{
    if (mKind != token)
        throw RunError(59003, QStringLiteral("Expected ") + token + QStringLiteral(", got '") + mText
                                  + QLatin1Char('\''));
    e_nxt();
}

double ExpressionEvaluator::e_prs(int p)
{
    const DepthGuard guard(mDepth);
    double value = 0;
    if (mKind == QLatin1String("num")) {
        value = ReadNumber(mText);
        e_nxt();
    } else if (mKind == QLatin1String("-")) {
        e_nxt();
        value = -e_prs(11);
    } else if (mKind == QLatin1String("not")) {
        e_nxt();
        value = ~ToInt32(e_prs(6));
    } else if (mKind == QLatin1String("(")) {
        e_nxt();
        value = e_prs(1);
        e_match(QStringLiteral(")"));
    } else if (mKind == QLatin1String("id")) {
        const QString name = mText;
        e_nxt();
        e_match(QStringLiteral("("));
        const double arg = e_prs(1);
        e_match(QStringLiteral(")"));
        value = e_function(name, arg);
    } else {
        throw syntaxError(59001, mText);
    }
    for (int level = operatorLevel(mKind); level > 0 && level >= p; level = operatorLevel(mKind)) {
        const QString op = mKind;
        e_nxt();
        const double right = e_prs(level + 1);
        value = applyOperator(op, value, right);
    }
    return value;
}

double ExpressionEvaluator::applyOperator(const QString &op, double left, double right)
{
    const QChar c = op.front();
    if (op.size() == 1) {
        switch (c.unicode()) {
        case '^':
            if (left == 0 && right < 0)
                throw RunError::divisionByZero();
            if (std::isnan(std::pow(left, right)))
                throw RunError::invalidArgument(); // a negative base with a fraction
            return checkedResult(std::pow(left, right));
        case '*':
            return checkedResult(left * right);
        case '/':
            if (right == 0)
                throw left == 0 ? RunError::overflow() : RunError::divisionByZero();
            return checkedResult(left / right);
        case '\\': {
            const std::int32_t a = ToInt32(left), b = ToInt32(right);
            if (b == 0)
                throw RunError::divisionByZero();
            if (a == INT32_MIN && b == -1)
                throw RunError::overflow();
            return a / b;
        }
        case '+':
            return checkedResult(left + right);
        case '-':
            return checkedResult(left - right);
        case '=':
            return truth(left == right);
        case '<':
            return truth(left < right);
        case '>':
            return truth(left > right);
        default:
            break;
        }
    }
    if (op == QLatin1String("<>"))
        return truth(left != right);
    if (op == QLatin1String("<="))
        return truth(left <= right);
    if (op == QLatin1String(">="))
        return truth(left >= right);
    // The integer operators.
    const std::int32_t a = ToInt32(left), b = ToInt32(right);
    if (op == QLatin1String("mod")) {
        if (b == 0)
            throw RunError::divisionByZero();
        return b == -1 ? 0 : a % b;
    }
    if (op == QLatin1String("and"))
        return a & b;
    if (op == QLatin1String("or"))
        return a | b;
    if (op == QLatin1String("xor"))
        return a ^ b;
    if (op == QLatin1String("eqv"))
        return ~(a ^ b);
    if (op == QLatin1String("imp"))
        return ~a | b;
    throw syntaxError(59001, op); // not reached: only operators of the table come here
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
        if (name == QLatin1String("fix"))
            return std::trunc(arg);
        if (name == QLatin1String("int"))
            return std::floor(arg);
        if (name == QLatin1String("log")) {
            if (!(arg > 0))
                throw RunError::invalidArgument();
            return std::log(arg);
        }
        if (name == QLatin1String("rnd"))
            return mRandom->rnd(arg);
        if (name == QLatin1String("sgn"))
            return arg > 0 ? 1.0 : arg < 0 ? -1.0 : 0.0;
        if (name == QLatin1String("sin"))
            return checkedResult(std::sin(arg));
        if (name == QLatin1String("sqr")) {
            if (arg < 0)
                throw RunError::invalidArgument();
            return std::sqrt(arg);
        }
        if (name == QLatin1String("tan"))
            return checkedResult(std::tan(arg));
        throw RunError(59002, QStringLiteral("Undefined function '") + func + QLatin1Char('\''));
    } catch (const RunError &e) {
        throw RunError(59004, func + QStringLiteral("() error: ") + e.description());
    }
}

double MapValue(double x, double inMin, double inMax, double outMin, double outMax)
{
    const double inRange = inMax - inMin;
    if (inRange == 0)
        return outMin;
    return outMin + (x - inMin) * (outMax - outMin) / inRange;
}
