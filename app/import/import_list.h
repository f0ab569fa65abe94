// The import list: the elements an import created, in file order, with each side branch as a
// nested list where it was declared. It refers to the elements (Elements owns them) and owns
// its nested lists; it lives for one import command.
#pragma once

#include <memory>
#include <vector>

class TgraphicElement;

class ImportList
{
public:
    // Exactly one of the two is set.
    struct Item
    {
        TgraphicElement* Element = nullptr;
        std::unique_ptr<ImportList> Branch;
    };

    void Append(TgraphicElement* element);
    // Appends a new empty nested list and answers it.
    ImportList& AppendBranch();

    const std::vector<Item>& Items() const { return ItemList; }

private:
    std::vector<Item> ItemList;
};
