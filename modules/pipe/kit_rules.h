// Validation whose rules carry their own message codes: the answer is the
// bitwise OR of the codes of the rules that fail, and each rule posts its
// message under its code unless the request is quiet. The standard checks
// of one pipe are here one by one, so that a module can make them in the
// order its rules are listed.
#pragma once

#include "platform/wintypes.h"

class JointWindow;

class KitRules {
public:
    KitRules(JointWindow* joint, WPARAM request);
    // When failed: code joins the answer and (code, text) is posted.
    bool rule(bool failed, int code, const char* text);
    // A further message of a failing rule: posted unless quiet, the answer
    // unchanged.
    void post(int code, const char* text);
    // Joins code to the answer without a message.
    void add(int code) { result_ |= code; }
    int result() const { return result_; }
    bool quiet() const { return quiet_; }
    JointWindow* joint() const { return joint_; }

private:
    JointWindow* joint_;
    bool quiet_;
    int result_ = 0;
};

// The template thickness setting in the joint's units.
float kit_template_thickness(JointWindow* joint);
// 999999 inches in the joint's units: the largest length taken as reasonable.
float kit_length_limit(JointWindow* joint);

// The standard checks, each with code ML_ERROR_ALL; word names the pipe
// ("Header", "Branch", ...) as its messages do.
// The template thickness is negative and reaches the pipe's axis.
void kit_rule_template_thickness(KitRules& rules, float od, const char* word);
// The wall is half the diameter or more.
void kit_rule_wall_half(KitRules& rules, float od, float wall, const char* word);
// The diameter is not positive or beyond the length limit.
void kit_rule_diameter(KitRules& rules, float od, const char* word);
// The wall is negative or beyond the length limit (0 passes).
void kit_rule_wall(KitRules& rules, float wall, const char* word);
