#pragma once

// The fixed steps and columns that every report section is laid out with. Sections never
// measure what they draw, so these numbers are the layout of the screen and the printed pages.
namespace SectionLayout {

constexpr int rowStep = 39;
constexpr int headingStep = 49;
constexpr int tallRowStep = 60;
constexpr int lineStep = 24;
constexpr int paragraphX = 60;
constexpr int labelX = 80;

// A running position of zero or less is the printer's way of asking for the section's own place
// on a fresh page.
inline int sectionStart(int y, int defaultStart)
{
    return y > 0 ? y : defaultStart;
}

// Fractional steps are summed in double precision and cut toward zero, so 58.5 moves a positive
// position by 58 on screen and on paper alike.
inline int advanced(int y, double step)
{
    return static_cast<int>(y + step);
}

} // namespace SectionLayout
