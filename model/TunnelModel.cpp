#include "TunnelModel.h"

TunnelModel::TunnelModel() {}
void TunnelModel::setDefaults() {}
void TunnelModel::convertUnits(int) {}
QStringList TunnelModel::parameterNames() const { return {}; }
double TunnelModel::parameterValue(const QString &) const { return 0.0; }
void TunnelModel::setParameterValue(const QString &, double) {}
void TunnelModel::computeOvaling() {}
void TunnelModel::computeLongitudinal() {}
void TunnelModel::applyUnitSystem() {}
