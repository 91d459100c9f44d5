#!/usr/bin/env python3
"""Turn the plain-text GNU GPL version 3 into the HTML page shown in the About box.

Usage: tools/gpl_to_html.py [/usr/share/common-licenses/GPL-3] > app/gpl-3.0.html

The words of the licence are copied unchanged; only the layout becomes HTML: the centred
title and version line, the copyright notice, centred headings (Preamble, TERMS AND
CONDITIONS, ...), one heading per numbered section, the lettered items of a section as
indented paragraphs, and the notices of "How to Apply These Terms" as preformatted text.
"""

import html
import re
import sys

SECTION = re.compile(r"^ {2}(\d+)\. (.+)$")
ADDRESS = re.compile(r"&lt;(https?://[^&\s]+)&gt;")


def escaped(text):
    """HTML-escape a run of text and make the web addresses in angle brackets links."""
    return ADDRESS.sub(r'&lt;<a href="\1">\1</a>&gt;', html.escape(text, quote=False))


def blocks(lines):
    """Yield the runs of non-blank lines."""
    block = []
    for line in lines:
        if line.strip():
            block.append(line.rstrip())
        elif block:
            yield block
            block = []
    if block:
        yield block


def indent(line):
    return len(line) - len(line.lstrip(" "))


def convert(text):
    lines = text.splitlines()
    out = ['<div dir="ltr">']
    all_blocks = list(blocks(lines))

    title, version = all_blocks[0]
    out.append('<h2 align="center">%s</h2>' % escaped(title.strip()))
    out.append('<p align="center">%s</p>' % escaped(version.strip()))

    after_terms = False
    for block in all_blocks[1:]:
        first = block[0]
        section = SECTION.match(first)
        if len(block) == 1 and indent(first) > 8:
            heading = first.strip()
            if heading.startswith("END OF TERMS"):
                after_terms = True
            out.append('<h3 align="center">%s</h3>' % escaped(heading))
        elif len(block) == 1 and section:
            out.append('<h4><a name="section%s"></a>%s</h4>'
                       % (section.group(1), escaped(first.strip())))
        elif indent(first) >= 4 and after_terms:
            out.append("<pre>%s</pre>" % escaped("\n".join(l[4:] for l in block)))
        elif indent(first) >= 4:
            joined = " ".join(l.strip() for l in block)
            out.append('<p style="margin-left:30px">%s</p>' % escaped(joined))
        elif indent(first) == 1:
            out.append("<p>%s</p>" % "<br>".join(escaped(l.strip()) for l in block))
        else:
            out.append("<p>%s</p>" % escaped(" ".join(l.strip() for l in block)))
    out.append("</div>")
    return "\n".join(out) + "\n"


def main():
    source = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/common-licenses/GPL-3"
    with open(source, encoding="utf-8") as handle:
        sys.stdout.write(convert(handle.read()))


if __name__ == "__main__":
    main()
