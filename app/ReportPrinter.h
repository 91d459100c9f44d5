#pragma once

#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

class QDateTime;
class QPrinter;
class QRect;
class QTransform;
class ReportDocument;
class TunnelModel;
enum class Analysis;

// Prints the report of the model's method set, one numbered section per page, between a
// header band (title, credit line) and a footer band (company, page number, date).
class ReportPrinter
{
public:
    // One printed page: the analysis whose report holds its section, and the section's number.
    struct Page
    {
        Analysis analysis;
        int section;

        bool operator==(const Page &other) const
        {
            return analysis == other.analysis && section == other.section;
        }
    };
    using PageList = QVector<Page>;

    // The bands and rules of a page, in pixels of the paintable area.
    struct PageGeometry
    {
        double pixelsPerCentimetre = 0;
        double band = 0;
        double side = 0;
        QRectF header;
        QRectF footer;
        QLineF upperRule;
        QLineF lowerRule;
    };

    static PageList pageList(int methodType);
    static PageGeometry pageGeometry(const QRect &paintRect, int resolution);
    static QString dateText(const QDateTime &when);
    // Maps a section's page units onto the paper at its own size (96 to the inch), or smaller
    // where its extent would not fit between the bands and left of the rules' right end inside
    // the paintable area, anchored under the header.
    static QTransform bodyTransform(const PageGeometry &geometry, const QSizeF &paintSize,
                                    int resolution, const QRectF &extent);

    // Paints every page of the list onto the printer, which the caller has set up (dialog or
    // file); an empty list prints nothing at all.
    static void print(QPrinter *printer, const TunnelModel *model, ReportDocument *document,
                      const QString &dateText);
};
