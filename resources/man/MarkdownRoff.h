// A manual page in roff (man macros) from one of our Markdown documents:
// headings, paragraphs, lists, tables and code blocks, with inline code in
// bold and links reduced to their text. Enough for docs/driver.md, not a
// general Markdown reader.
#pragma once

#include <string>
#include <string_view>

struct ManPageHeader {
    std::string name;     // "quiltane": the page's title, upper-cased in .TH
    int section = 1;
    std::string source;   // "quiltane 1.0.0"
    std::string manual;   // "User Commands"
};

// The page: .TH and NAME (from the first "# " heading, "`name`, summary"),
// DESCRIPTION (the text before the first "## "), then one section per "## "
// and one sub-section per "### ".
std::string MarkdownToRoff(std::string_view markdown, const ManPageHeader& header);

// One line of running text with roff's special characters escaped, inline
// code in bold (its hyphens as minus signs) and [text](link) as text.
std::string RoffInline(std::string_view text);
