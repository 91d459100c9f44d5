#pragma once

#include <QString>

// Every test program runs in a home folder of its own, made empty before main() and removed at
// exit: it neither reads what an earlier run or another program left behind nor writes into the
// real user's folders. HOME and the XDG locations point into it before any QApplication exists,
// so every QStandardPaths location, test mode or not, lies inside.
class HermeticHome
{
public:
    static QString path();

    // Empties the home again: for a test function that needs the program's first run, or must
    // not see what an earlier function of the same program wrote.
    static void reset();
};
