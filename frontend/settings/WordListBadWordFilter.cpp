/*
 * Loads a word list once, keeps it in lower case and answers whether a text contains one of its
 * words. The first component created becomes the shared instance and installs itself in
 * BadWordFilter; removing it undoes both. ContainsBadWordNow answers on the spot, while
 * CheckBadWords only queues the text, and OnFrame later reports the result through _onAnswer.
 */
#include "frontend/settings/WordListBadWordFilter.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Time.h"
#include "engine/text/TextCase.h"

#include <optional>
#include <sstream>

ENGINE_REGISTER_TYPE(WordListBadWordFilter)

void WordListBadWordFilter::Describe(engine::TypeBuilder<WordListBadWordFilter>& type) {
    ENGINE_FIELD(type, _wordListResource);
}

void WordListBadWordFilter::OnCreate() {
    if (_instance) {
        engine::Log::Warning(std::string(LOG_TAG) + "A filter already exists; this one stays unused");
        return;
    }
    _instance = this;
    const std::optional<std::string> text = engine::Resources::Current().LoadText(_wordListResource);
    if (!text)
        engine::Log::Warning(std::string(LOG_TAG) + "No word list '" + _wordListResource + "': nothing is filtered");
    std::vector<std::string> words;
    // A list that could not be loaded reads as empty text, so the filter is still installed and
    // its askers still get an answer, which is false.
    std::istringstream lines(text.value_or(""));
    for (std::string line; std::getline(lines, line);) {
        // getline removes only the newline; with Windows line ends a carriage return would stay on
        // the word and keep it from matching.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        words.push_back(line);
    }
    SetWords(words);
    BadWordFilter::Install(this);
}

void WordListBadWordFilter::OnRemove() {
    // A second filter that stayed unused must not uninstall the first one when it goes.
    if (_instance.Get() != this) return;
    BadWordFilter::Install(nullptr);
    _instance = nullptr;
}

// Replaces the whole list. An empty word would be found in every text, so callers must leave those
// out, as OnCreate does.
void WordListBadWordFilter::SetWords(const std::vector<std::string>& words) {
    _words.clear();
    for (const std::string& word : words) {
        if (_words.size() == MAX_WORDS) {
            engine::Log::Warning(std::string(LOG_TAG) + "The word list holds more than " + std::to_string(MAX_WORDS) +
                                 " words; the rest are left out");
            break;
        }
        _words.push_back(engine::text::ToLowerInvariant(word));
    }
}

bool WordListBadWordFilter::ContainsBadWordNow(std::string_view text) {
    return _instance && _instance->ContainsBadWord(text);
}

bool WordListBadWordFilter::ContainsBadWord(std::string_view text) const {
    const std::string lower = engine::text::ToLowerInvariant(text);
    for (const std::string& word : _words) {
        if (lower.find(word) != std::string::npos) return true;
    }
    return false;
}

void WordListBadWordFilter::CheckBadWords(const std::string& text) {
    _pending.emplace_back(text, engine::Time::FrameCount());
}

void WordListBadWordFilter::OnFrame() {
    const int64_t frame = engine::Time::FrameCount();
    std::vector<std::pair<std::string, bool>> answers;
    for (auto it = _pending.begin(); it != _pending.end();) {
        // A text asked about in frame 10 is kept during frame 10 and answered in frame 11.
        if (it->second >= frame) {
            ++it;
            continue;
        }
        answers.emplace_back(it->first, ContainsBadWord(it->first));
        it = _pending.erase(it);
    }
    // Raised after the loop because a handler may call CheckBadWords, which grows _pending and
    // would invalidate the iterator.
    for (const auto& [text, flagged] : answers) _onAnswer.Raise(text, flagged);
}
