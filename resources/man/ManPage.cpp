// Build tool: writes the manual page of a Markdown document.
// usage: quiltane_man_page IN.md OUT.1 NAME SECTION SOURCE
#include "resources/man/MarkdownRoff.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: quiltane_man_page IN.md OUT.1 NAME SECTION SOURCE\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "quiltane_man_page: %s: cannot read\n", argv[1]);
        return 1;
    }
    // The extra parentheses around the first iterator keep the compiler from reading this line as
    // a function declaration.
    const std::string markdown((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const ManPageHeader header{argv[3], std::atoi(argv[4]), argv[5], "User Commands"};
    const std::string page = MarkdownToRoff(markdown, header);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << page;
    // Closing writes out what the stream still buffers, so a write that fails only then, as on a
    // full disk, still sets the state tested next and ends in status 1.
    out.close();
    if (!out) {
        std::fprintf(stderr, "quiltane_man_page: %s: cannot write\n", argv[2]);
        return 1;
    }
    return 0;
}
