#pragma once

#include "utilities/collections/LinkedList.h"
#include "utilities/collections/ObjectPoolFF.h"

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"

#include <memory>
#include <string>

// A bounded, recycling list of captured engine log lines, with an optional filter and events for the
// lines added and removed. It has no link to the engine's log of its own: a caller subscribes OnLog.
// When the pool is full the oldest line is recycled for the newest.
//   LogData log(200, 80);
//   engine::Log::AddListener({&log, &LogData::OnLog});
//   for (const LogData::ILine& line : log) Show(line._pPartMessage());
class LogData {
public:
    // A captured line.
    class ILine {
    public:
        virtual ~ILine() = default;
        virtual const std::string& _pFullMessage() const = 0;
        virtual const std::string& _pStackTrace() const = 0;
        virtual engine::LogType _pLogType() const = 0;
        // The message cut to the first characters (UTF-16 code units) the log keeps of it.
        virtual const std::string& _pPartMessage() const = 0;
    };

    class Line;
    using LinePtr = std::shared_ptr<Line>;

    class Line final : public ILine, public BraskEngine::IObjectPoolFFItem<LinePtr> {
    public:
        const std::string& _pFullMessage() const override { return _fullMessage; }
        const std::string& _pStackTrace() const override { return _stackTrace; }
        engine::LogType _pLogType() const override { return _logType; }
        const std::string& _pPartMessage() const override { return _partMessage; }
        BraskEngine::LinkedListNode<LinePtr>& _pObjectPoolListNode() override { return _listNode; }

    private:
        friend class LogData;

        std::string _fullMessage;
        std::string _stackTrace;
        engine::LogType _logType = engine::LogType::Log;
        std::string _partMessage;
        BraskEngine::LinkedListNode<LinePtr> _listNode;
    };

    // Answers true to keep the line.
    using DLineFilter =
        engine::Delegate<bool(const std::string& message, const std::string& stackTrace, engine::LogType logType)>;

    // The held lines, oldest first.
    class Iterator {
    public:
        explicit Iterator(BraskEngine::LinkedListNode<LinePtr>* node) : _node(node) {}
        const ILine& operator*() const { return *_node->Value(); }
        const ILine* operator->() const { return _node->Value().get(); }
        Iterator& operator++() {
            _node = _node->Next();
            return *this;
        }
        bool operator==(const Iterator& other) const { return _node == other._node; }

    private:
        BraskEngine::LinkedListNode<LinePtr>* _node;
    };

    // A pool of `poolSize` lines made at once; `partMessageLength` characters of each message are kept
    // as its part message (0 or less: none).
    LogData(int poolSize, int partMessageLength);
    LogData(const LogData&) = delete;
    LogData& operator=(const LogData&) = delete;

    bool _pIsLoggingPaused() const { return _isLoggingPaused; }
    void _pIsLoggingPaused(bool paused) { _isLoggingPaused = paused; }
    void _pLineFilter(DLineFilter filter) { _lineFilter = std::move(filter); }
    // The newest line, or null.
    const ILine* _pLastLine() const;
    engine::Event<const ILine&>& _pOnLineAdded() { return _onLineAdded; }
    engine::Event<const ILine&>& _pOnLineRemoved() { return _onLineRemoved; }

    // The capture entry, shaped like the engine's log listener: ignored while paused or when the filter
    // answers false; otherwise the line is added.
    void OnLog(const std::string& message, const std::string& stackTrace, engine::LogType logType);
    // Raises the removed event for every held line, oldest first, then returns them all to the pool.
    void Reset();

    Iterator begin() const { return Iterator(_lines.ActiveList().First()); }
    Iterator end() const { return Iterator(nullptr); }

private:
    void AddLine(const std::string& message, const std::string& stackTrace, engine::LogType logType);

    BraskEngine::ObjectPoolFF<LinePtr> _lines;
    int _partMessageLength;
    bool _isLoggingPaused = false;
    DLineFilter _lineFilter;
    engine::Event<const ILine&> _onLineAdded;
    engine::Event<const ILine&> _onLineRemoved;
};
