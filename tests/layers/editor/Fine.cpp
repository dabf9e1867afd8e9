// Allowed: the editor over the model.
#include "core/LayoutItem.h"
#include "editor/RowListView.h"
