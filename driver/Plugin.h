// STUB: replaced by the driver work.
#pragma once
