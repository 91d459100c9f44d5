// libFuzzer harness for the settings file's reader and writer. The input is the file's text,
// with the values to write taken from its last bytes. Besides every sanitizer finding, it stops
// on a broken promise of the settings file: written values that do not read back, a second write
// of the same values that changes the text, a line of another group or key that the write
// changed, or a write that grew the text beyond the values' own lines.

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include <QByteArray>
#include <QString>

#include "IniDocument.h"
#include "SettingsFile.h"

namespace {

// Any UTF-16 code units, lone surrogates and zeros included.
QString anyText(FuzzedDataProvider *provider)
{
    const std::string bytes = provider->ConsumeRandomLengthString(48);
    QString text;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        text += QChar(ushort(uchar(bytes[i]) | uchar(bytes[i + 1]) << 8));
    return text;
}

bool same(const SettingsFile::Values &a, const SettingsFile::Values &b)
{
    return a.size == b.size && a.pos == b.pos && a.maxWin == b.maxWin && a.state == b.state &&
           a.currentPath == b.currentPath && a.company == b.company && a.author == b.author;
}

void fail(const char *what)
{
    std::fprintf(stderr, "fuzz_settingsreader: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider provider(data, size);
    SettingsFile::Values values;
    values.size = QSize(provider.ConsumeIntegral<int>(), provider.ConsumeIntegral<int>());
    values.pos = QPoint(provider.ConsumeIntegral<int>(), provider.ConsumeIntegral<int>());
    values.maxWin = provider.ConsumeBool();
    const std::string state = provider.ConsumeRandomLengthString(96);
    values.state = QByteArray(state.data(), int(state.size()));
    values.currentPath = anyText(&provider);
    values.company = anyText(&provider);
    values.author = anyText(&provider);
    const std::string rest = provider.ConsumeRemainingBytesAsString();
    const QByteArray text(rest.data(), int(rest.size()));

    SettingsFile::Values fallback;
    fallback.size = QSize(1, 2);
    fallback.pos = QPoint(3, 4);
    fallback.currentPath = QStringLiteral("fallback");
    SettingsFile::fromText(text, fallback);

    const QByteArray written = SettingsFile::withValues(text, values, QStringLiteral("1.0.0"));
    if (!same(SettingsFile::fromText(written, fallback), values))
        fail("the written values do not read back");
    if (SettingsFile::withValues(written, values, QStringLiteral("1.0.0")) != written)
        fail("writing the same values again changed the text");
    const IniDocument before(text), after(written);
    const QLatin1String otherGroup("Other"), windowGroup("MainWindow"), key("key");
    if (before.rawValue(otherGroup, key) != after.rawValue(otherGroup, key) ||
        before.rawValue(windowGroup, key) != after.rawValue(windowGroup, key))
        fail("the write changed a key that is not its own");
    // The values' own lines, with every character escaped at its longest, and two group lines.
    const int own = 8 * 32 + 6 * (values.state.size() + values.currentPath.size() +
                                  values.company.size() + values.author.size() + 64);
    if (written.size() > text.size() + own)
        fail("the write grew the text beyond the values' lines");
    return 0;
}
