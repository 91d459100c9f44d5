// Times the settings file's reading and writing on files of a MiB of hostile or random bytes,
// and the program's own small file, and prints how far each raised the peak resident size.
// Prints the figures; it passes or fails nothing.

#include <algorithm>
#include <cstdio>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

#include "SettingsFile.h"

namespace {

// The kernel's high-water mark, which still shows memory that has been freed since; 0 when the
// entry can't be read.
qint64 peakResidentKiB()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // From an entry such as "VmHWM:    5120 kB" this drops the six characters of the label, then
    // the padding, and takes the first word, 5120.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

void resetPeakResident()
{
    // Writing 5 here makes Linux lower the mark to the current resident size; otherwise an
    // earlier, larger case would hide the growth of a later one.
    QFile clearRefs("/proc/self/clear_refs");
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

void measure(const char *name, const QByteArray &text)
{
    // Serves both as the fallback for reading and as the values to write.
    SettingsFile::Values values;
    values.size = QSize(1300, 700);
    values.company = QStringLiteral("ACME");
    const int runs = 9;
    std::vector<double> readMs, writeMs;
    resetPeakResident();
    const qint64 peakBefore = peakResidentKiB();
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        SettingsFile::fromText(text, values);
        readMs.push_back(timer.nsecsElapsed() / 1.0e6);
        timer.restart();
        SettingsFile::withValues(text, values, QStringLiteral("1.0.0"));
        writeMs.push_back(timer.nsecsElapsed() / 1.0e6);
    }
    std::sort(readMs.begin(), readMs.end());
    std::sort(writeMs.begin(), writeMs.end());
    std::printf("%-58s %8d bytes: read median %7.2f ms (max %7.2f), write median %7.2f ms "
                "(max %7.2f), peak resident +%lld KiB\n",
                name, int(text.size()), readMs[runs / 2], readMs.back(), writeMs[runs / 2],
                writeMs.back(), peakResidentKiB() - peakBefore);
}

// Spells the type as four escaped bytes, highest first, then sixteen counts of 0x7fffffff. Type
// 200 starts \x0\x0\x0\xc8: a single digit needs no padding, because the next backslash ends the
// escape.
QByteArray variantBomb(quint32 type)
{
    QByteArray bomb = "@Variant(";
    for (int shift = 24; shift >= 0; shift -= 8)
        bomb += "\\x" + QByteArray::number((type >> shift) & 0xff, 16);
    return bomb + QByteArray("\\x7f\\xff\\xff\\xff").repeated(16) + ')';
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int mebibyte = 1024 * 1024;

    measure("the program's own file",
            SettingsFile::withValues(QByteArray(), SettingsFile::Values(), "1.0.0"));
    QByteArray noise(mebibyte, Qt::Uninitialized);
    // The fixed seed gives the same noise in every run of the program, so figures can be compared.
    // The fill works in 4-byte words, which cover a MiB exactly.
    QRandomGenerator random(20261230);
    random.fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
    measure("a MiB of random bytes", noise);
    QByteArray bombs = "[MainWindow]\n";
    // Types run from 1 to 200 and start again. The growing text length makes each key name
    // different, beginning with key13 after the 13-byte group line.
    for (quint32 type = 1; bombs.size() < mebibyte; type = type % 200 + 1)
        bombs += "key" + QByteArray::number(bombs.size()) + '=' + variantBomb(type) + '\n';
    measure("a MiB of @Variant count bombs in unknown keys", bombs);
    measure("a MiB of open group brackets", QByteArray("[\n").repeated(mebibyte / 2));
    measure("a MiB of groups", QByteArray("[a]\n").repeated(mebibyte / 4));
    measure("a MiB of lines for one key",
            "[Setting]\n" + QByteArray("company=a\n").repeated(mebibyte / 10));
    measure("a MiB value in the company", "[Setting]\ncompany=" + QByteArray(mebibyte, 'c') + '\n');
    // Four characters of text per escape, so 262 144 escapes fill the MiB.
    measure("a MiB of escapes in the state",
            "[MainWindow]\nstate=@ByteArray(" + QByteArray("\\xff").repeated(mebibyte / 4) + ")\n");
    return 0;
}
