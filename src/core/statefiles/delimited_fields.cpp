/*
 * Splits lines into delimited fields for the state-file readers and turns a leading decimal number
 * into a 16-bit integer. SplitDelimitedFields is the one splitter; FirstDelimitedField and
 * DelimitedFields are built on it.
 */
#include "core/statefiles/delimited_fields.h"

#include <cmath>
#include <cstdlib>

namespace drimo {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::vector<std::string> SplitDelimitedFields(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        std::string field;
        if (i < line.size() && line[i] == '"') {
            // With no closing quote the field runs to the line end; i then lies past the end, so
            // no comma is searched and the loop ends after this field.
            std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) close = line.size();
            field = std::string(line.substr(i + 1, close - i - 1));
            i = close + 1;
            // Whatever follows the closing quote up to the next comma is not part of a field.
            std::size_t comma = i < line.size() ? line.find(',', i) : std::string_view::npos;
            fields.push_back(std::move(field));
            if (comma == std::string_view::npos) break;
            i = comma + 1;
            // A comma at the very end adds no empty field: "a," gives the single field "a".
            if (i >= line.size()) break;
            continue;
        }
        std::size_t comma = line.find(',', i);
        std::size_t end = comma == std::string_view::npos ? line.size() : comma;
        std::size_t stop = end;
        while (stop > i && IsBlank(line[stop - 1])) --stop;
        // A field of blanks only is empty; "  5  ,x" gives "5" and "x".
        fields.emplace_back(line.substr(i, stop > i ? stop - i : 0));
        if (comma == std::string_view::npos) break;
        i = comma + 1;
        if (i >= line.size()) break;
    }
    return fields;
}

std::string FirstDelimitedField(std::string_view line) {
    return SplitDelimitedFields(line).front();  // never empty: an empty line is one empty field
}

std::vector<std::string> DelimitedFields(const std::vector<std::string>& lines) {
    std::vector<std::string> all;
    for (const std::string& line : lines) {
        for (std::string& f : SplitDelimitedFields(line)) all.push_back(std::move(f));
    }
    return all;
}

std::optional<std::int16_t> LeadingNumberAsInt16(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    // With no digits the result is 0, e.g. "abc" or "-." gives 0.
    if (digits == 0) return std::int16_t{0};
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        std::size_t expStart = j;
        while (j < text.size() && IsDigit(text[j])) ++j;
        // The exponent counts only when a digit follows it, so "5e" reads as 5.
        if (j > expStart) i = j;
    }
    std::string number(text.substr(start, i - start));
    double value = std::strtod(number.c_str(), nullptr);
    // An overflowing exponent such as "1e999" makes strtod infinite and gives nothing.
    if (!std::isfinite(value)) return std::nullopt;
    // Halves go to the even neighbour, whatever rounding mode is current.
    double floor = std::floor(value);
    double frac = value - floor;
    // Example: 2.5 gives 2, 3.5 gives 4, -2.5 has floor -3 and fraction 0.5, -3 is odd, so it
    // gives -2.
    double rounded = frac > 0.5   ? floor + 1
                     : frac < 0.5 ? floor
                                  : (std::fmod(floor, 2.0) == 0 ? floor : floor + 1);
    // 32767.5 rounds to 32768 and gives nothing.
    if (rounded < -32768.0 || rounded > 32767.0) return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

}  // namespace drimo
