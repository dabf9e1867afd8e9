// Commands on the plug-in and on one object of a project: info,
// toolbar-bitmap, new, add, export, import, record, load-record, assets,
// set-asset, draw. Each returns the exit status; failures throw DriverError.
#pragma once

struct Invocation;

int RunInfo(const Invocation& invocation);
int RunToolbarBitmap(const Invocation& invocation);
int RunNew(const Invocation& invocation);
int RunAdd(const Invocation& invocation);
int RunExport(const Invocation& invocation);
int RunImport(const Invocation& invocation);
int RunRecord(const Invocation& invocation);
int RunLoadRecord(const Invocation& invocation);
int RunAssets(const Invocation& invocation);
int RunSetAsset(const Invocation& invocation);
int RunDraw(const Invocation& invocation);
