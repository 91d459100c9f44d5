/*
 * Renders the program's artwork into a folder named on the command line, creating it if needed.
 * Each drawing function returns a finished QImage, which goes straight to a PNG, except the
 * program icon, which is packed as an .ico. A failed write is reported on stderr and turns the
 * exit code to 1, but the remaining images are still attempted.
 */
#include <cstdio>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QString>

#include "Artwork.h"

namespace {

bool savePng(const QImage &image, const QDir &folder, const QString &name)
{
    const QString path = folder.filePath(name);
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s %dx%d\n", qPrintable(path), image.width(), image.height());
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // Must come before any drawing, since QFont and text painting need a live QGuiApplication. It
    // also removes Qt's own options from argc, so "-platform offscreen out" still passes the count
    // check below.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_artwork <output folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // QImage::save does not create directories, so the folder has to exist first; mkpath also
    // makes missing parents.
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }

    // &= does not short-circuit as && would, so later images are drawn even after a failure.
    bool ok = true;
    ok &= savePng(Artwork::drawTunnelOval(), folder, QStringLiteral("tunnel_oval.png"));
    ok &= savePng(Artwork::drawTunnelLong(), folder, QStringLiteral("tunnel_long.png"));
    ok &= savePng(Artwork::drawSplash(), folder, QStringLiteral("splash.png"));
    ok &= savePng(Artwork::drawNewIcon(), folder, QStringLiteral("new.png"));
    ok &= savePng(Artwork::drawOpenIcon(), folder, QStringLiteral("open.png"));
    ok &= savePng(Artwork::drawSaveIcon(), folder, QStringLiteral("save.png"));
    ok &= savePng(Artwork::drawSettingsIcon(), folder, QStringLiteral("settings.png"));
    ok &= savePng(Artwork::drawPrinterIcon(), folder, QStringLiteral("printer.png"));
    ok &=
        savePng(Artwork::drawUpdateAvailableIcon(), folder, QStringLiteral("update_available.png"));
    ok &= savePng(Artwork::drawDonation(), folder, QStringLiteral("donation.png"));
    ok &= savePng(Artwork::drawDonateButton(), folder, QStringLiteral("paypal_button.png"));

    const QString icoPath = folder.filePath(QStringLiteral("Quarnel.ico"));
    if (Artwork::writeIco(Artwork::drawProgramIcon(), icoPath)) {
        // The size is a literal that has to match the canvas in drawProgramIcon.
        std::printf("%s 128x128\n", qPrintable(icoPath));
    } else {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(icoPath));
        ok = false;
    }
    return ok ? 0 : 1;
}
