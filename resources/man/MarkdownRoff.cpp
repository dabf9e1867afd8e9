/*
 * Converts Markdown to man-macro roff in one pass over the lines, sorting them by how they start.
 * Headings, table rows and code lines are written at once, while paragraph and list text is
 * gathered until its block ends, so a branch that writes directly must flush that text first to
 * keep the order. RoffInline turns the markers inside running text into font changes and escapes
 * backslashes; Guarded then protects the start of a body line. Characters past ASCII are replaced
 * last, over the whole page, because the replacements contain backslashes that must not be escaped
 * again.
 */
#include "resources/man/MarkdownRoff.h"

#include <cctype>
#include <vector>

namespace {
std::string Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

// A final newline adds no empty line: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> Lines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string line(text.substr(at, end - at));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        at = end + 1;
    }
    return lines;
}

// A line roff would take for a request: "." or "'" at its start.
std::string Guarded(std::string line)
{
    if (!line.empty() && (line[0] == '.' || line[0] == '\''))
        line.insert(0, "\\&");
    return line;
}

std::string Escaped(std::string_view text)
{
    std::string out;
    for (char ch : text) {
        if (ch == '\\')
            out += "\\e";
        else
            out += ch;
    }
    return out;
}

// The cells of a table row "| a | b \| c |": a "\|" is a bar inside a cell.
std::vector<std::string> Cells(std::string_view row)
{
    std::vector<std::string> cells;
    std::string cell;
    for (std::size_t i = 1; i < row.size(); ++i) {
        if (row[i] == '\\' && i + 1 < row.size() && row[i + 1] == '|') {
            cell += '|';
            ++i;
        } else if (row[i] == '|') {
            cells.push_back(Trimmed(cell));
            cell.clear();
        } else {
            cell += row[i];
        }
    }
    // Text after the last bar counts only when it is not blank, so a row with its closing bar gets
    // no extra cell and a row without one keeps its last cell.
    if (!Trimmed(cell).empty())
        cells.push_back(Trimmed(cell));
    return cells;
}

// True for the line under a table's header, such as "|---|:--:|"; blank cells pass too.
bool IsSeparatorRow(const std::vector<std::string>& cells)
{
    for (const std::string& cell : cells)
        if (cell.find_first_not_of("-: ") != std::string::npos)
            return false;
    return true;
}

std::string Upper(std::string text)
{
    for (char& ch : text)
        ch = char(std::toupper(static_cast<unsigned char>(ch)));
    return text;
}

// Characters past ASCII as roff's \[uXXXX], which every roff reads whatever
// its input encoding; a byte that starts no UTF-8 sequence stays.
std::string AsciiOnly(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        if (byte < 0x80 || i + length > text.size()) {
            out += text[i];
            continue;
        }
        // Keeps the payload bits of the lead byte. For U+00E9, bytes C3 A9, length is 2 and the
        // mask 1F: C3 gives 3, A9 gives 29, and 3 << 6 | 29 is E9, written \[u00E9] once padded to
        // four digits.
        char32_t code = byte & (0x3F >> (length - 1));
        for (std::size_t k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        std::string hex;
        for (; code; code >>= 4)
            hex.insert(hex.begin(), kHex[code & 0xF]);
        while (hex.size() < 4)
            hex.insert(hex.begin(), '0');
        out += "\\[u" + hex + "]";
        i += length - 1;
    }
    return out;
}

bool StartsNumberedItem(const std::string& line)
{
    std::size_t digits = 0;
    while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits])))
        ++digits;
    // For "12. x" digits is 2 and ". " is looked for there; digits never exceeds the size, so
    // compare cannot throw.
    return digits > 0 && line.compare(digits, 2, ". ") == 0;
}
}

std::string RoffInline(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        // Code is tried before the other markers and the scan jumps past its end, so brackets and
        // asterisks inside it stay as they are. A marker with no partner falls through and is
        // printed.
        if (ch == '`') {
            const std::size_t close = text.find('`', i + 1);
            if (close != std::string_view::npos) {
                std::string code;
                for (char c : Escaped(text.substr(i + 1, close - i - 1)))
                    code += c == '-' ? std::string("\\-") : std::string(1, c);
                out += "\\fB" + code + "\\fR";
                i = close;
                continue;
            }
        }
        if (ch == '[') {
            const std::size_t close = text.find("](", i + 1);
            const std::size_t end = close == std::string_view::npos ? close : text.find(')', close + 2);
            if (end != std::string_view::npos) {
                // The link's text goes through the same conversion, so code or bold inside it
                // still works; the target is dropped.
                out += RoffInline(text.substr(i + 1, close - i - 1));
                i = end;
                continue;
            }
        }
        if (ch == '*' && i + 1 < text.size() && text[i + 1] == '*') {
            const std::size_t close = text.find("**", i + 2);
            if (close != std::string_view::npos) {
                out += "\\fB" + RoffInline(text.substr(i + 2, close - i - 2)) + "\\fR";
                // Leaves i on the second asterisk; the loop's own step moves past it.
                i = close + 1;
                continue;
            }
        }
        out += ch == '\\' ? std::string("\\e") : std::string(1, ch);
    }
    return out;
}

std::string MarkdownToRoff(std::string_view markdown, const ManPageHeader& header)
{
    std::string out = ".TH " + Upper(header.name) + " " + std::to_string(header.section) + " \"\" \"" +
                      header.source + "\" \"" + header.manual + "\"\n";
    bool inCode = false;
    bool inTable = false;
    bool titleSeen = false;
    // Running text is gathered until its block ends, so that inline code
    // broken over two lines stays one piece.
    std::string macro;  // what starts the block: ".PP\n", ".IP ...\n" or nothing
    std::string text;
    bool open = false;
    // Does nothing when no block is open, so a branch can call it without a test.
    const auto flush = [&] {
        if (open)
            out += macro + Guarded(RoffInline(text)) + "\n";
        open = false;
        text.clear();
    };
    const auto start = [&](std::string blockMacro, std::string firstLine) {
        flush();
        macro = std::move(blockMacro);
        text = std::move(firstLine);
        open = true;
    };
    bool afterHeading = false;  // the first paragraph of a section needs no .PP
    for (const std::string& raw : Lines(markdown)) {
        // Tests the untrimmed line: only a fence at the left margin counts, and anything after the
        // backticks is ignored.
        if (raw.starts_with("```")) {
            flush();
            out += inCode ? ".fi\n.RE\n" : ".PP\n.RS 4\n.nf\n";
            inCode = !inCode;
            afterHeading = false;
            continue;
        }
        // Code skips trimming and inline conversion, which keeps its indentation, backticks and
        // blank lines.
        if (inCode) {
            out += Guarded(Escaped(raw)) + "\n";
            continue;
        }
        const std::string line = Trimmed(raw);
        // Another kind of line ends the table, so the next row after it is taken as a header
        // again.
        if (!line.starts_with('|'))
            inTable = false;
        if (line.empty()) {
            flush();
            continue;
        }
        if (line.starts_with("# ") && !titleSeen) {
            flush();
            titleSeen = true;
            std::string title = line.substr(2);
            std::string summary;
            // For "# `quiltane`, makes slides" the name is quiltane and the summary "makes
            // slides"; the summary is copied out before the title is cut.
            if (const std::size_t comma = title.find(", "); comma != std::string::npos) {
                summary = title.substr(comma + 2);
                title.resize(comma);
            }
            std::string name;
            for (char ch : title)
                if (ch != '`')
                    name += ch;
            out += ".SH NAME\n" + Escaped(name) + (summary.empty() ? "" : " \\- " + RoffInline(summary)) +
                   "\n.SH DESCRIPTION\n";
            afterHeading = true;
            continue;
        }
        if (line.starts_with("# ") || line.starts_with("## ")) {
            flush();
            out += ".SH \"" + Upper(RoffInline(line.substr(line.find(' ') + 1))) + "\"\n";
            afterHeading = true;
            continue;
        }
        if (line.starts_with("### ")) {
            flush();
            out += ".SS \"" + RoffInline(line.substr(4)) + "\"\n";
            afterHeading = true;
            continue;
        }
        if (line.starts_with('|')) {
            flush();
            const std::vector<std::string> cells = Cells(line);
            const bool firstRow = !inTable;
            inTable = true;
            if (firstRow || IsSeparatorRow(cells))
                continue;  // the header row names the columns; the items say enough
            // .TP takes the next output line as the tag and what follows as the item's text: "| a
            // | b | c |" gives the tag a and the text b \(em c.
            out += ".TP\n" + Guarded(RoffInline(cells.empty() ? std::string() : cells[0])) + "\n";
            std::string rest;
            for (std::size_t i = 1; i < cells.size(); ++i)
                rest += (i > 1 ? " \\(em " : "") + RoffInline(cells[i]);
            out += Guarded(rest) + "\n";
            afterHeading = false;
            continue;
        }
        if (line.starts_with("- ")) {
            start(".IP \\(bu 2\n", line.substr(2));
        } else if (StartsNumberedItem(line)) {
            // "12. text" becomes ".IP 12. 4" followed by the text.
            const std::size_t dot = line.find(". ");
            start(".IP " + line.substr(0, dot + 1) + " 4\n", line.substr(dot + 2));
        } else if (open) {
            // Unmarked text continues the open paragraph or list item, however it is indented.
            text += " " + line;
        } else {
            start(afterHeading ? std::string() : std::string(".PP\n"), line);
        }
        afterHeading = false;
    }
    flush();
    // A fence still open at the end is closed here, so the page does not end with filling off.
    if (inCode)
        out += ".fi\n.RE\n";
    return AsciiOnly(out);
}
