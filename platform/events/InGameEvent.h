#pragma once

#include "platform/sdk/KavenorSdkTypes.h"

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Kavenor {

// A typed analytics event of the platform: its type name and a JSON body of its public properties, in the
// order the class declares them, a property that is none left out, without white space.
//   KavenorSdk::LogInGameEvent(FirstTimeUserExperienceStepComplete(1, "intro"));
class InGameEvent {
public:
    explicit InGameEvent(std::string eventName) : name(std::move(eventName)) {}
    InGameEvent(const InGameEvent&) = default;
    InGameEvent& operator=(const InGameEvent&) = default;
    virtual ~InGameEvent() = default;

    std::string name;

    virtual std::string ToJson() const;

protected:
    // One public property as the body writes it: a number or a text, none when it has no value.
    using Value = std::variant<std::monostate, double, Text>;
    struct Property {
        const char* name;
        Value value;
    };
    virtual std::vector<Property> Properties() const { return {}; }
};

class NewGameStart final : public InGameEvent {
public:
    NewGameStart() : InGameEvent("game.inGame.NewGameStart") {}
};

class FirstTimeUserExperienceStart final : public InGameEvent {
public:
    FirstTimeUserExperienceStart() : InGameEvent("game.inGame.FTUEStart") {}
};

class FirstTimeUserExperienceStepComplete final : public InGameEvent {
public:
    FirstTimeUserExperienceStepComplete(double stepNumber, Text stepName)
        : InGameEvent("game.inGame.FTUEStepComplete"), _stepNumber(stepNumber), _stepName(std::move(stepName)) {}
    double stepNumber() const { return _stepNumber; }
    const Text& stepName() const { return _stepName; }
    const Text& stepDesc() const { return _stepDesc; }
    void stepDesc(Text description) { _stepDesc = std::move(description); }

protected:
    std::vector<Property> Properties() const override {
        return {{"stepNumber", _stepNumber}, {"stepName", _stepName}, {"stepDesc", _stepDesc}};
    }

private:
    double _stepNumber;
    Text _stepName;
    Text _stepDesc;
};

class FirstTimeUserExperienceComplete final : public InGameEvent {
public:
    FirstTimeUserExperienceComplete() : InGameEvent("game.inGame.FTUEComplete") {}
};

class ProgressCheckpointComplete final : public InGameEvent {
public:
    ProgressCheckpointComplete(double checkpointNumber, Text checkpointName, Text checkpointType)
        : InGameEvent("game.inGame.ProgressCheckpointComplete"),
          _checkpointNumber(checkpointNumber),
          _checkpointName(std::move(checkpointName)),
          _checkpointType(std::move(checkpointType)) {}
    double checkpointNumber() const { return _checkpointNumber; }
    const Text& checkpointName() const { return _checkpointName; }
    const Text& checkpointType() const { return _checkpointType; }
    const Text& checkpointDesc() const { return _checkpointDesc; }
    void checkpointDesc(Text description) { _checkpointDesc = std::move(description); }

protected:
    std::vector<Property> Properties() const override {
        return {{"checkpointNumber", _checkpointNumber},
                {"checkpointName", _checkpointName},
                {"checkpointType", _checkpointType},
                {"checkpointDesc", _checkpointDesc}};
    }

private:
    double _checkpointNumber;
    Text _checkpointName;
    Text _checkpointType;
    Text _checkpointDesc;
};

class GameComplete final : public InGameEvent {
public:
    GameComplete() : InGameEvent("game.inGame.GameComplete") {}
};

// An event of any type with a body of the caller's, answered unchanged.
class Custom final : public InGameEvent {
public:
    Custom(std::string eventName, std::string jsonBody)
        : InGameEvent(std::move(eventName)), json(std::move(jsonBody)) {}
    std::string json;
    std::string ToJson() const override { return json; }
};

}  // namespace Kavenor
