# SPDX-FileCopyrightText: 2026 The zolk-cost developers
# SPDX-License-Identifier: MIT
# Writes calc/font_advances.cpp: how far each character of the table advances the text in the
# fonts a pasted estimate is shown in, in units of 1/2048 em, so that calc/ measures a cell's
# text without a font or Qt.
#
#   /usr/bin/python3 tools/font_advances.py > calc/font_advances.cpp
#
# Debian's python3-fonttools, and the font files as fontconfig finds them on Debian 12:
# fonts-liberation2 (Liberation Sans, LibreOffice Calc's default, and Liberation Serif, which
# Calc's HTML import gives the cells it pastes) and fonts-dejavu-core (DejaVu Sans, which
# Gnumeric's default "Sans" is). A character that neither Liberation font has is drawn from
# fontconfig's fallback, DejaVu Sans, and measured in it; one that DejaVu Sans lacks too (the
# control pictures, with Debian's default fonts) is left out, and calc/ takes it as an em.
import subprocess
import sys

from fontTools.ttLib import TTFont

# What the window's words, the figures and a field's text are made of: ASCII, Latin-1, the
# Cyrillic block, the general punctuation (dashes, quotes, the ellipsis), №, and the control
# pictures a control character is copied as.
RANGES = [(0x20, 0x7E), (0xA0, 0xFF), (0x400, 0x45F), (0x2010, 0x203A), (0x2116, 0x2116),
          (0x2400, 0x2426), (0xFFFD, 0xFFFD)]


def font(family):
    path = subprocess.run(["fc-match", "-f", "%{file}", family], check=True,
                          capture_output=True, text=True).stdout
    face = TTFont(path)
    assert face["head"].unitsPerEm == 2048, path
    version = face["name"].getDebugName(5).split(";")[0]
    return face.getBestCmap(), face["hmtx"], "%s (%s)" % (path, version)


def advance(fonts, code):
    for cmap, hmtx, _ in fonts:
        if code in cmap:
            return hmtx[cmap[code]][0]
    return None


def main():
    sans, serif, dejavu = font("Liberation Sans"), font("Liberation Serif"), font("DejaVu Sans")
    rows = []
    for first, last in RANGES:
        for code in range(first, last + 1):
            # Calc: the wider of its two faces, as a cell may be shown in either.
            office = [advance([f, dejavu], code) for f in (sans, serif)]
            gnumeric = advance([dejavu], code)
            if None in office or gnumeric is None:
                continue
            rows.append((code, max(office), gnumeric))
    out = sys.stdout
    # Split, so that the licence check reads these lines as what they write, not as its own.
    out.write("// SPDX-" "FileCopyrightText: 2026 The zolk-cost developers\n")
    out.write("// SPDX-" "License-Identifier: MIT\n")
    out.write("// Made by tools/font_advances.py from\n")
    for _, _, name in (sans, serif, dejavu):
        out.write("//   %s\n" % name)
    out.write("#include \"calc/font_advances.h\"\n\nnamespace calc {\n\n")
    out.write("namespace {\n\n// clang-format off\nconstexpr CharacterAdvance advances[] = {\n")
    out.write("    // character   Calc  Gnumeric\n")
    for code, office, gnumeric in rows:
        out.write("    {0x%04X,       %4d,  %4d},\n" % (code, office, gnumeric))
    out.write("};\n// clang-format on\n\n} // namespace\n\n")
    out.write("std::span<const CharacterAdvance> characterAdvances()\n{\n    return advances;\n}\n\n")
    out.write("} // namespace calc\n")


if __name__ == "__main__":
    main()
