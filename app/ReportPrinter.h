#pragma once

#include <QLineF>
#include <QRectF>
#include <QString>
#include <QVector>

class QDateTime;
class QPrinter;
class QRect;
class ReportDocument;
class TunnelModel;

// Prints the report of the model's method set, one numbered section per page, between a
// header band (title, credit line) and a footer band (company, page number, date).
class ReportPrinter
{
public:
    // Two parallel lists: the section kind of each page (0 ovaling/racking, 1 longitudinal) and
    // its section number.
    struct PageList
    {
        QVector<int> kinds;
        QVector<int> sections;
    };

    // The bands and rules of a page, in pixels of the paintable area.
    struct PageGeometry
    {
        double cm = 0;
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

    // Paints every page of the list onto the printer, which the caller has set up (dialog or
    // file); an empty list prints nothing at all.
    static void print(QPrinter *printer, const TunnelModel *model, ReportDocument *document,
                      const QString &dateText);
};
