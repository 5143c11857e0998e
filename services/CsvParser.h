#pragma once

#include <charconv>
#include <concepts>
#include <functional>
#include <istream>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace TorvelGame {

// A text without a header line, or a cell that cannot be read as its member's type.
class CsvError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A member of a record type, filled from the column of the same name (ignoring case).
template <class T>
struct CsvMember {
    std::string name;
    std::function<void(T& record, const std::string& cell)> assign;
};

// A record type names its members in `static std::vector<CsvMember<T>> CsvMembers()`, built with CsvField.
template <class T>
concept CsvRecord = std::default_initializable<T> && requires {
    { T::CsvMembers() } -> std::convertible_to<std::vector<CsvMember<T>>>;
};

// Comma-separated texts whose first line names the columns, read line by line. A cell in double quotes may
// hold commas; a doubled quote inside it stays doubled, and a quoted cell never spans lines. An empty cell
// at the very end of a line gives no cell.
class CsvParser {
public:
    // Column name -> index: names are trimmed and stripped of all white space; columns starting with
    // "#" are skipped; a later column of the same name replaces the earlier.
    using Header = std::map<std::string, int>;

    // Every record of the text with at least one member set. Throws CsvError when the text has no header
    // line or a cell does not convert. When strict, a line with fewer cells than columns logs a warning
    // per missing column.
    template <CsvRecord T>
    static std::vector<T> LoadObjects(std::istream& text, bool strict) {
        std::string line;
        if (!ReadLine(text, line)) throw CsvError("CSV text without a header line");
        const Header header = ParseHeader(line);
        const std::vector<CsvMember<T>> members = T::CsvMembers();
        std::vector<T> records;
        while (ReadLine(text, line)) {
            T record{};
            if (ParseLineToObject(line, header, members, record, strict)) records.push_back(std::move(record));
        }
        return records;
    }

    // The next line without its end ("\n", "\r\n" or "\r"). False at the end of the text.
    static bool ReadLine(std::istream& text, std::string& line);
    static std::vector<std::string> EnumerateCsvLine(std::string_view line);
    static Header ParseHeader(std::string_view line) { return ParseHeaderCells(EnumerateCsvLine(line)); }
    static Header ParseHeaderCells(const std::vector<std::string>& cells);

    template <class T>
    static bool ParseLineToObject(std::string_view line, const Header& header, const std::vector<CsvMember<T>>& members,
                                  T& record, bool strict) {
        const std::vector<std::string> cells = EnumerateCsvLine(line);
        bool anySet = false;
        for (const auto& [name, index] : header) {
            if (index < static_cast<int>(cells.size())) {
                if (auto* member = FindMember(members, name)) {
                    member->assign(record, cells[index]);
                    anySet = true;
                }
            } else if (strict) {
                WarnNotEnoughFields(line);
            }
        }
        return anySet;
    }

    // A cell as a member value: text unchanged; numbers in the C locale (surrounding blanks allowed);
    // booleans "true"/"false" in any case. Throws CsvError otherwise.
    template <class V>
    static V Convert(const std::string& cell) {
        if constexpr (std::is_same_v<V, std::string>) {
            return cell;
        } else if constexpr (std::is_same_v<V, bool>) {
            return ConvertBool(cell);
        } else {
            static_assert(std::is_arithmetic_v<V>, "CSV members are text, booleans or numbers");
            std::string_view digits = StripForNumber(cell);
            V value{};
            auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
            if (error != std::errc() || end != digits.data() + digits.size() || digits.empty())
                throw CsvError("CSV cell '" + cell + "' is not a valid number");
            return value;
        }
    }

private:
    template <class T>
    static const CsvMember<T>* FindMember(const std::vector<CsvMember<T>>& members, const std::string& column) {
        for (auto& member : members)
            if (EqualsIgnoringCase(member.name, column)) return &member;
        return nullptr;
    }
    static bool EqualsIgnoringCase(std::string_view a, std::string_view b);
    static void WarnNotEnoughFields(std::string_view line);
    static bool ConvertBool(const std::string& cell);
    // The cell without surrounding blanks and without a leading '+', which from_chars does not take.
    static std::string_view StripForNumber(std::string_view cell);
};

template <class T, class V>
CsvMember<T> CsvField(std::string name, V T::*member) {
    return {std::move(name),
            [member](T& record, const std::string& cell) { record.*member = CsvParser::Convert<V>(cell); }};
}

}  // namespace TorvelGame
