// STUB: replaced by the site structure work.
#include "core/SiteStructure.h"
CString CSiteItem::GetValue(const CString& key) const { auto it = m_Values.find(key); return it == m_Values.end() ? CString() : it->second; }
CSiteItem* CSiteItem::GetFirstChild() { m_ChildCursor = 0; return GetNextChild(); }
CSiteItem* CSiteItem::GetNextChild() { return m_ChildCursor < m_Children.size() ? m_Children[m_ChildCursor++].get() : nullptr; }
CSiteStructure::CSiteStructure() : m_Current(&m_Root) {}
void CSiteStructure::Parse(const CString& text) { Clear(); m_Text = text; }
void CSiteStructure::Clear() { m_Root.m_Children.clear(); m_Root.m_Type.Empty(); m_Root.m_Values.clear(); m_Current = &m_Root; }
CSiteItem* CSiteStructure::FindItemByName(const CString&) { return nullptr; }
