#pragma once

// The platform's public help page, opened in the device's browser from the main menu and the settings. Its
// address is the setting "web.helpUrl"; only an http or https address is opened, never through a shell.
namespace HelpPage {

// Whether the page was opened.
bool Open();

}  // namespace HelpPage
