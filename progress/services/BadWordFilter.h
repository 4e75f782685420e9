#pragma once

#include "engine/core/Delegate.h"

#include <string>

// The bad-word filter, a component of the platform kind: asked whether a text holds a word of its bad-word
// list, it answers later, once, through its answer event with the text and the flag. None exists until
// one installs itself; without it names are shown as they are.
//   if (BadWordFilter::IFilter* filter = BadWordFilter::Current()) filter->CheckBadWords(name);
class BadWordFilter {
public:
    using DAnswer = engine::Delegate<void(const std::string& text, bool containsBadWord)>;

    class IFilter {
    public:
        virtual ~IFilter() = default;
        // Asks, with the bad-word list only, whether the text holds a bad word.
        virtual void CheckBadWords(const std::string& text) = 0;
        virtual void Add_pOnAnswer(DAnswer answer) = 0;
        virtual void Remove_pOnAnswer(const DAnswer& answer) = 0;
    };

    BadWordFilter() = delete;

    static IFilter* Current();
    // Null removes it; whoever installs a filter removes it again before it goes.
    static void Install(IFilter* filter);
};
