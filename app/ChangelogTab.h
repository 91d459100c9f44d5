#pragma once

#include <QWidget>

// The version history page of the About box.
class ChangelogTab : public QWidget
{
    Q_OBJECT

public:
    explicit ChangelogTab(QWidget *parent);
};
