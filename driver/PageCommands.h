// Commands that print what one object gives the host for a page: css,
// html, head, ready, resources; and site-tree, the host's site structure as
// the plug-in parses it.
#pragma once

struct Invocation;

int RunCss(const Invocation& invocation);
int RunHtml(const Invocation& invocation);
int RunHead(const Invocation& invocation);
int RunReady(const Invocation& invocation);
int RunResources(const Invocation& invocation);
int RunSiteTree(const Invocation& invocation);
