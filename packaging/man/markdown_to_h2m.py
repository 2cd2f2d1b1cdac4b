#!/usr/bin/env python3
"""Turns a page of the manual (Markdown) into a help2man include file: the page
becomes one section of the man page, its "##" headings its subsections.

    markdown_to_h2m.py SECTION_NAME PAGE.md > PAGE.h2m
"""
import re
import sys


def inline(text):
    text = text.replace("\\", "\\e")
    text = re.sub(r"\[([^\]]+)\]\([^)]+\)", r"\1", text)  # links keep their words
    text = re.sub(r"`([^`]+)`", r"\\fB\1\\fR", text)
    text = re.sub(r"\*\*([^*]+)\*\*", r"\\fB\1\\fR", text)
    text = re.sub(r"(?<![\w*])\*([^*]+)\*(?![\w*])", r"\\fI\1\\fR", text)
    return text


def roff_line(text):
    # A line that starts with a dot or a quote would be read as a request.
    return "\\&" + text if text[:1] in (".", "'") else text


def table_row(line):
    """The cells of a table line, or None for the line under the header."""
    cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
    if all(re.fullmatch(r":?-+:?", cell) for cell in cells):
        return None
    return cells


def convert(section, lines):
    out = [f"[{section}]"]
    in_code = False
    indented_code = False
    table_header = True
    previous_blank = True
    for raw in lines:
        line = raw.rstrip("\n")
        if line.startswith("```"):
            out.append(".fi" if in_code else ".nf")
            in_code = not in_code
            continue
        if in_code:
            out.append(roff_line(line.replace("\\", "\\e")))
            continue
        # A block indented by four blanks after an empty line is code too.
        if line.startswith("    ") and (previous_blank or indented_code):
            if not indented_code:
                out.append(".nf")
                indented_code = True
            out.append(roff_line(line[4:].replace("\\", "\\e")))
            continue
        if indented_code:
            out.append(".fi")
            indented_code = False
        previous_blank = not line.strip()
        if line.lstrip().startswith("|"):
            cells = table_row(line)
            # The header row names the columns; each other row becomes a tagged paragraph.
            if cells is not None and not table_header:
                out.append(".TP")
                out.append(roff_line(inline(cells[0])))
                out.append(roff_line(inline(" ".join(cells[1:]))))
            table_header = False
            continue
        table_header = True
        heading = re.match(r"^(#+)\s+(.*)$", line)
        if heading:
            if len(heading.group(1)) > 1:
                out.append(".SS " + inline(heading.group(2)))
            continue
        item = re.match(r"^\s*[-*]\s+(.*)$", line)
        if item:
            out.append(".IP \\(bu 2")
            out.append(roff_line(inline(item.group(1))))
        elif not line.strip():
            out.append(".PP")
        else:
            out.append(roff_line(inline(line.strip())))
    if in_code or indented_code:
        out.append(".fi")
    return "\n".join(out) + "\n"


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[2], encoding="utf-8") as page:
        sys.stdout.write(convert(sys.argv[1], page.readlines()))


if __name__ == "__main__":
    main()
