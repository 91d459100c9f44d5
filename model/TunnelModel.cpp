#include "TunnelModel.h"

TunnelModel::TunnelModel() {}
