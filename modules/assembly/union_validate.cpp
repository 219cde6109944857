// The union's validation: its blocks, the base joint and component, every
// further block's joint and component, and what each named joint answers
// for itself.
#include "modules/assembly/union.h"

#include <cmath>
#include <set>
#include <string>

#include "app/host/module_messages.h"
#include "app/joint/joint_window.h"
#include "app/joint/message_list.h"
#include "app/joint/open_joints.h"
#include "geometry/shape_params.h"
#include "modules/kit/module_kit.h"

namespace {

// The unions whose validation is under way: one asked again meanwhile (by
// a chain of unions naming each other) answers valid.
std::set<JointWindow*>& underWay()
{
    // The set is made on the first call and shared by every union, so a mark set by one validation
    // is seen by those nested inside it.
    static std::set<JointWindow*> joints;
    return joints;
}

// Messages go to the union under validation, never to the joints it names. The quiet bit holds
// back only the text: validate() builds its answer separately, so a quiet request returns the same
// code as a loud one.
class Findings {
public:
    Findings(JointWindow* joint, unsigned request) : joint_(joint), quiet_((request & VALIDATE_QUIET) != 0) {}
    void post(int code, const std::string& text)
    {
        if (!quiet_)
            joint_->addMessage(code, text.c_str());
    }

private:
    JointWindow* joint_;
    bool quiet_;
};

// The union being validated is not skipped here. What counts as another joint rests wholly on
// union_joinable, and one joinable joint is enough.
bool anotherJointOpen()
{
    for (JointWindow* j : joints)
        if (union_joinable(j))
            return true;
    return false;
}

// The answer is the OR of the codes found. Conditions that leave no block to examine return at
// once, while later ones accumulate so that one run reports as much as it can. The base is checked
// on its own first and then again as block 0 of the loop.
int validate(JointWindow* joint, unsigned request)
{
    Findings f(joint, request);
    const UnionParams p = union_params(joint);  // a copy: the named joints are asked meanwhile
    if (p.jointCount < 1) {
        f.post(ML_ERROR_ALL, "No joints selected, so nothing to show. ");
        return ML_ERROR_ALL;
    }
    // The count includes the base, so the limit applies to jointCount - 1: exactly
    // UNION_MAX_FILE_BLOCKS further blocks pass, one more is refused.
    if (p.jointCount - 1 > UNION_MAX_FILE_BLOCKS) {
        f.post(ML_ERROR_ALL, UNION_TOO_MANY_BLOCKS);
        return ML_ERROR_ALL;
    }
    int answer = 0;
    if (!anotherJointOpen()) {
        f.post(ML_ERROR_ALL, "Another joint must be loaded and selected as Base Joint.");
        answer = ML_ERROR_ALL;
    }
    const UnionBlock& b0 = p.blocks[0];
    // Returning here means that the loop's branch for an empty joint name can only be reached by
    // blocks after the first.
    if (b0.joint.empty()) {
        f.post(ML_ERROR_ALL, "Base Joint is not specified.");
        return ML_ERROR_ALL;
    }
    JointWindow* base = union_find(b0.joint);
    // A base that is not loaded does not end the validation, so the other blocks still get their
    // findings.
    if (!base) {
        f.post(ML_ERROR_ALL, "Base Joint (" + b0.joint + ") is not a currently loaded joint.");
        answer |= ML_ERROR_ALL;
    }
    if (b0.component.empty()) {
        f.post(ML_ERROR_ALL, "Component of Base Joint (" + b0.joint + ") is not specified.");
        answer |= ML_ERROR_ALL;
    }
    // The order of the tests matters: base may be null here. A base that cannot be joined is left
    // to the loop, which reports it at n == 0.
    if (base && union_joinable(base) && base->findComponent(b0.component.c_str()) == -1) {
        f.post(ML_ERROR_ALL,
               "Joint Component (" + b0.component + ") is not part of specfied Base Joint (" + b0.joint + ").");
        answer |= ML_ERROR_ALL;
    }
    // The mask strips the flag bits and leaves the component the union was asked about. It is
    // compared with the named joints' answers below and is not an index into those joints.
    const int component = static_cast<int>(request & 0xFFF);
    for (size_t n = 0; n < p.blocks.size(); ++n) {
        const UnionBlock& b = p.blocks[n];
        if (b.joint.empty()) {
            f.post(0x10000,
                   "Additional joint is not specified. Select a joint name for each open joint, or close empty joint "
                   "block.");
            answer |= static_cast<int>(ML_WARNING_ALL);
            continue;
        }
        // A block placed by no number, or beyond a reasonable size, has no
        // place on the template (a plate's rotation is a shift, a length).
        const bool plate = joint->componentType(0) == SHAPE_PLATE;
        const float bound = kit_length_bound(joint);
        // Written as a negated <= so that NaN, for which every comparison is false, is refused
        // too; a plain > would let it pass.
        if (!(std::fabs(b.displacement) <= bound)) {
            f.post(ML_ERROR_ALL, "Displacement of Joint (" + b.joint + ") must be a number of reasonable size.");
            answer |= ML_ERROR_ALL;
        }
        // Only a plate's rotation is held to the length bound. For other shapes 7200 passes, since
        // being finite is enough.
        if (plate ? !(std::fabs(b.rotation) <= bound) : !std::isfinite(b.rotation)) {
            f.post(ML_ERROR_ALL, "Rotation of Joint (" + b.joint + ") must be a number of reasonable size.");
            answer |= ML_ERROR_ALL;
        }
        JointWindow* other = union_find(b.joint);
        // Leaving the block here keeps validate() from being called on a joint that cannot be
        // joined. The same finding is an error for the base but only a warning for a further
        // block.
        if (other && !union_joinable(other)) {
            f.post(n == 0 ? ML_ERROR_ALL : 0x10000, b.joint + UNION_NAMES_UNION);
            answer |= n == 0 ? ML_ERROR_ALL : static_cast<int>(ML_WARNING_ALL);
            continue;
        }
        // No continue yet, so a block lacking both a loaded joint and a component name gets both
        // messages.
        if (!other) {
            f.post(ML_ERROR_ALL, "Joint not found: (" + b.joint + ") is not loaded.");
            answer |= ML_ERROR_ALL;
        }
        if (b.component.empty()) {
            f.post(ML_ERROR_ALL, "Component of Joint (" + b.joint + ") is not specified.");
            answer |= ML_ERROR_ALL;
        }
        if (!other)
            continue;
        const int c = other->findComponent(b.component.c_str());
        if (c == -1) {
            f.post(ML_ERROR_ALL,
                   "Joint Component: (" + b.component + ") is not part of specfied Joint (" + b.joint + ").");
            answer |= ML_ERROR_ALL;
        }
        // Asked quietly, the named joint answers by code alone. For a found component 2 the
        // request is VALIDATE_QUIET + 2, the index sitting in the low bits beside the flag.
        const int theirs = other->validate(c + static_cast<int>(VALIDATE_QUIET));
        const std::string failed = "Error returned from dependant joint (" + b.joint + ").";
        if (mlcode_matcherror(static_cast<unsigned>(theirs), component, -1)) {
            f.post(ML_ERROR_ALL, failed);
            answer |= ML_ERROR_ALL;
        }
        // The general error bit is tested apart from the component match and handed on as itself,
        // so one joint can raise both findings.
        if (theirs & static_cast<int>(ML_ERROR)) {
            f.post(static_cast<int>(ML_ERROR), failed);
            answer |= static_cast<int>(ML_ERROR);
        }
    }
    return answer;
}

}  // namespace

int union_validate(JointWindow* joint, unsigned request)
{
    // This test must come before the mark is made: a nested call that built its own would erase
    // the outer call's entry on leaving.
    if (!joint || underWay().count(joint))
        return 0;
    // The mark goes however the validation ends (a stop with Esc throws).
    struct UnderWay {
        JointWindow* joint;
        ~UnderWay() { underWay().erase(joint); }
    } mark{joint};
    underWay().insert(joint);
    return validate(joint, request);
}
