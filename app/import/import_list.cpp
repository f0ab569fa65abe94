// The import list: elements and nested side-branch lists of one import.
#include "import/import_list.h"

void ImportList::Append(TgraphicElement* element)
{
    ItemList.push_back({element, nullptr});
}

ImportList& ImportList::AppendBranch()
{
    ItemList.push_back({nullptr, std::make_unique<ImportList>()});
    return *ItemList.back().Branch;
}
