#pragma once

#include <QWidget>

// The About box's page with the full text of the GNU General Public License, version 3.
class DisclaimerTab : public QWidget
{
    Q_OBJECT

public:
    explicit DisclaimerTab(QWidget *parent);
};
