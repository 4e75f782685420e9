#include "round/cards/CountTree.h"

CountTree::CountTree(size_t size, size_t filled) : _tree(size + 1, 0) {
    for (size_t i = 1; i < _tree.size(); ++i) {
        if (i <= filled) _tree[i] += 1;
        const size_t parent = i + LowestBit(i);
        if (parent < _tree.size()) _tree[parent] += _tree[i];
    }
}

void CountTree::Add(size_t slot, int delta) {
    for (size_t i = slot + 1; i < _tree.size(); i += LowestBit(i)) _tree[i] += delta;
}

size_t CountTree::FindKth(size_t k) const {
    size_t position = 0;
    size_t remaining = k + 1;
    size_t step = 1;
    while (step * 2 < _tree.size()) step *= 2;
    for (; step > 0; step /= 2) {
        const size_t next = position + step;
        if (next < _tree.size() && static_cast<size_t>(_tree[next]) < remaining) {
            position = next;
            remaining -= static_cast<size_t>(_tree[next]);
        }
    }
    return position;  // the tree is 1-based: position + 1 is the slot's entry, position the slot
}
