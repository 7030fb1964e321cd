#pragma once
// The slider reading of texts lives in the model, beside the numbers.
#include "model/slider_text.h"
