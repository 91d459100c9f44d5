#pragma once

#include <QString>
#include <QStringList>

class TunnelModel;

// Reads a model field by its name, so reference tables can name the value they check.
// Table rows are written "eps_lt[3]"; an unknown name fails the calling test.
double modelField(const TunnelModel &model, const QString &name);
void setModelField(TunnelModel *model, const QString &name, double value);

// The result fields written by each computation, in record order (tables row by row).
QStringList ovalingResultFields();
QStringList longitudinalResultFields();
QStringList freeFieldFields();
QStringList interactionFields();

// Compares to the number of significant digits the reference was written with; NaN matches
// only NaN and an infinity only the same infinity.
bool agreesTo(double actual, double expected, int digits);
QString describeMismatch(double actual, double expected, int digits);
