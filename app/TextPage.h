#pragma once

class QString;
class QWidget;

// The About box's three pages are one read-only rich-text view filling its page; they differ
// only in their text.
namespace TextPage {
void fill(QWidget *page, const QString &html);
}
