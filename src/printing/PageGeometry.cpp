/*
 * Converts between millimetres, tenths of a millimetre and printer dots using 128-bit integer
 * arithmetic. A double is first read as its shortest decimal, then multiplied and divided exactly.
 * Each quotient is rounded half to even and clamped into qint32.
 */
#include "printing/PageGeometry.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <system_error>

namespace {

// 64 bits are too few for dpi x 5 x a 17-digit mantissa.
__extension__ typedef __int128 int128;

// Rounds the magnitude and restores the sign, so halves behave the same either side of zero: 5/2
// gives 2, 7/2 gives 4 and -5/2 gives -2. The divisor must be positive.
int128 RoundHalfEven128(int128 num, int128 den)
{
    const bool negative = num < 0;
    const int128 a = negative ? -num : num;
    int128 q = a / den;
    const int128 r2 = 2 * (a % den);
    if (r2 > den || (r2 == den && (q & 1) != 0)) ++q;
    return negative ? -q : q;
}

// Values outside qint32 saturate at its limits instead of wrapping.
qint32 Clamp32(int128 value)
{
    if (value > std::numeric_limits<qint32>::max()) return std::numeric_limits<qint32>::max();
    if (value < std::numeric_limits<qint32>::min()) return std::numeric_limits<qint32>::min();
    return static_cast<qint32>(value);
}

// The shortest decimal that reads back as Value: Mantissa x 10^Exponent.
bool DecimalOf(double value, int128& mantissa, int& exponent)
{
    // std::to_chars with no format writes the shortest text that reads back as the same double.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (result.ec != std::errc()) return false;
    const std::string_view text(buffer, result.ptr - buffer);
    bool negative = false;
    mantissa = 0;
    exponent = 0;
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    bool fraction = false;
    // Digits collect into the mantissa, and each one after the point lowers the exponent: "0.35"
    // gives 35 and -2, "1e+21" gives 1 and 21.
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            mantissa = mantissa * 10 + (c - '0');
            if (fraction) --exponent;
        } else if (c == '.') {
            fraction = true;
        } else if (c == 'e' || c == 'E') {
            const char* first = text.data() + i + 1;
            if (*first == '+') ++first;
            int e = 0;
            if (std::from_chars(first, text.data() + text.size(), e).ec != std::errc()) return false;
            exponent += e;
            break;
        } else {
            return false; // inf, nan
        }
    }
    if (negative) mantissa = -mantissa;
    return true;
}

// Returns 1 for n <= 0.
int128 Pow10(int n)
{
    int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace

qint64 RoundHalfEven(qint64 num, qint64 den)
{
    return static_cast<qint64>(RoundHalfEven128(num, den));
}

// Example: 63.5 mm at 96 dpi gives mantissa 635 and exponent -1, so 635 x 96 x 5 = 304800 over 127
// x 10 = 1270, which is exactly 240 dots.
qint32 MmToDotsAt(double mm, int dpi)
{
    int128 mantissa = 0;
    int exponent = 0;
    // Beyond these bounds the value is far outside any paper (or far below a
    // dot) and the plain product is as good.
    if (!DecimalOf(mm, mantissa, exponent) || exponent > 15 || exponent < -30)
        return Clamp32(static_cast<int128>(std::nearbyint(mm * dpi * 5.0 / 127.0)));
    int128 num = mantissa * dpi * 5;
    int128 den = 127;
    if (exponent >= 0)
        num *= Pow10(exponent);
    else
        den *= Pow10(-exponent);
    return Clamp32(RoundHalfEven128(num, den));
}

qint32 TenthsToDotsAt(qint32 tenths, int dpi)
{
    // Example: 2100 tenths at 300 dpi is 630000 / 254 = 2480.3, which rounds to 2480.
    return Clamp32(RoundHalfEven128(static_cast<int128>(tenths) * dpi, 254));
}

qint32 DotsToMmAt(qint64 dots, int dpi)
{
    if (dpi <= 0) return 0;
    // Example: 300 dots at 300 dpi is 38100 / 1500 = 25.4, which rounds to 25 mm.
    return Clamp32(RoundHalfEven128(static_cast<int128>(dots) * 127, static_cast<int128>(dpi) * 5));
}

qint32 DotsToMmTruncAt(qint64 dots, int dpi)
{
    if (dpi <= 0) return 0;
    // Integer division truncates toward zero, so negative dot counts also lose their fraction
    // toward zero.
    return Clamp32(static_cast<int128>(dots) * 127 / (static_cast<int128>(dpi) * 5));
}
