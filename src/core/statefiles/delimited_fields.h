#pragma once
// The program's state and configuration files are read as a stream of delimited fields:
// blanks before a value are skipped; a field that begins with a double quote runs to the next
// double quote and is the text between them, commas included; otherwise a comma or the line end
// ends the field and trailing blanks are dropped; an empty line is one empty field.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drimo {

// The fields of one line, in order. A quote left open runs to the end of the line.
std::vector<std::string> SplitDelimitedFields(std::string_view line);

// The first field of a line: how a reader that takes one field a line sees it.
std::string FirstDelimitedField(std::string_view line);

// The fields of all lines, in file order.
std::vector<std::string> DelimitedFields(const std::vector<std::string>& lines);

// Reads fields one at a time; the readers of configuration files take "the next line" from it.
class FieldReader {
  public:
    explicit FieldReader(std::vector<std::string> fields) : fields_(std::move(fields)) {}
    // The next field, or nothing at the end of the file.
    std::optional<std::string> Next() {
        if (pos_ >= fields_.size()) return std::nullopt;
        return fields_[pos_++];
    }
    bool AtEnd() const { return pos_ >= fields_.size(); }

  private:
    std::vector<std::string> fields_;
    std::size_t pos_ = 0;
};

// The leading decimal number of a text (blanks before it skipped, sign, fraction and exponent
// allowed), rounded to the nearest integer with halves to the even neighbour. A text without a
// leading number gives 0. Nothing when the value does not fit a 16-bit signed integer.
std::optional<std::int16_t> LeadingNumberAsInt16(std::string_view text);

}  // namespace drimo
