#pragma once

#include "progress/services/BadWordFilter.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The bad-word filter of this platform: a word list read from a data file (one word a line, blank lines
// and lines starting with "#" skipped), matched without regard to case (ASCII letters) anywhere in a text.
// The name entry asks it directly and gets its answer at once; the leaderboards ask through
// BadWordFilter::IFilter and get each answer on the next frame. It installs itself while it exists.
//   {"name": "BadWordFilter", "components": [{"type": "WordListBadWordFilter", "_wordListResource": "BadWords"}]}
class WordListBadWordFilter final : public engine::Component, public BadWordFilter::IFilter {
    ENGINE_TYPE(WordListBadWordFilter, engine::Component)
public:
    static constexpr const char* TYPE_NAME = "WordListBadWordFilter";
    static constexpr const char* LOG_TAG = "[WordListBadWordFilter] ";
    // Lists longer than this are cut there, with a warning.
    static constexpr size_t MAX_WORDS = 10000;

    WordListBadWordFilter() = default;
    static void Describe(engine::TypeBuilder<WordListBadWordFilter>& type);

    static WordListBadWordFilter* _pInstance() { return _instance.Get(); }
    // Whether the text holds a word of the list; false without a filter.
    static bool ContainsBadWordNow(std::string_view text);

    bool ContainsBadWord(std::string_view text) const;
    void SetWords(const std::vector<std::string>& words);

    void CheckBadWords(const std::string& text) override;
    void Add_pOnAnswer(BadWordFilter::DAnswer answer) override { _onAnswer.Subscribe(std::move(answer)); }
    void Remove_pOnAnswer(const BadWordFilter::DAnswer& answer) override { _onAnswer.Unsubscribe(answer); }

    // Editor value: the data file of the word list.
    std::string _wordListResource = "BadWords";

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnRemove() override;

private:
    inline static engine::Ref<WordListBadWordFilter> _instance;

    std::vector<std::string> _words;
    // Texts asked about, with the frame they were asked in.
    std::vector<std::pair<std::string, int64_t>> _pending;
    engine::Event<const std::string&, bool> _onAnswer;
};
