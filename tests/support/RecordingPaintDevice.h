#pragma once

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPaintDevice>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

#include <memory>

class QPaintEngine;

// One draw call as it reached the device. Positions are page pixels: the painter's transform
// is already applied, so text that QPainter draws inside a translated state (rich text does
// that) lands where it shows on the page.
struct RecordedItem
{
    enum Kind { Text, Formula, Line, Image, Rect, Path };

    Kind kind = Path;
    QString text;         // Text: the fragment's text; Formula: the LaTeX of the formula
    QPointF pos;          // Text: start of the baseline; Formula: left edge and first baseline
    QLineF line;          // Line
    QRectF rect;          // Image: target rectangle; Rect and Path: bounds
    QFont font;           // Text: the font it was drawn in; Formula: base size of the renderer
    QColor color;         // Text, Line, Rect, Path: the pen colour; Formula: black
    bool upright = false; // Formula: every letter set upright (unit labels)
};

// The finders of the device, for items recorded some other way, such as from a laid-out page.
QVector<RecordedItem> ofKind(const QVector<RecordedItem> &items, RecordedItem::Kind kind);
// The first Text item whose text equals text, or nullptr.
const RecordedItem *findText(const QVector<RecordedItem> &items, const QString &text);
// The first Formula item whose LaTeX equals latex, or nullptr.
const RecordedItem *findFormula(const QVector<RecordedItem> &items, const QString &latex);

// A page that remembers what was drawn on it instead of turning it into pixels, so layout
// tests can ask where a text or formula stands and in which font and colour.
class RecordingPaintDevice : public QPaintDevice
{
public:
    explicit RecordingPaintDevice(int width = 850, int height = 5000);
    ~RecordingPaintDevice() override;

    QPaintEngine *paintEngine() const override;

    QVector<RecordedItem> ofKind(RecordedItem::Kind kind) const;
    // The first Text item whose text equals text, or nullptr.
    const RecordedItem *findText(const QString &text) const;
    // The first Formula item whose LaTeX equals latex, or nullptr.
    const RecordedItem *findFormula(const QString &latex) const;
    void clear();

    QVector<RecordedItem> items;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    int m_width;
    int m_height;
    std::unique_ptr<QPaintEngine> m_engine;
};
