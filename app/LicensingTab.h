#pragma once

#include <QWidget>

// The licence page of the About box: the LGPL links and the open-source code the program uses.
class LicensingTab : public QWidget
{
    Q_OBJECT

public:
    explicit LicensingTab(QWidget *parent);
};
