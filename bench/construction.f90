! RESHAPE of 10^7 INTEGERs to 5000 x 2000 with ORDER (2, 1), and SPREAD of
! 5000 INTEGERs with NCOPIES 2000 along DIM 1 or 2.  Same work as
! bench_construction.
!   gf_construction reshape|spread1|spread2 REPS
program construction
  implicit none
  integer, parameter :: rows = 5000, cols = 2000, n = rows * cols
  character(16) :: op, arg
  integer :: reps, r, e
  integer, allocatable :: source(:), out(:,:)
  double precision :: check
  call get_command_argument(1, op)
  call get_command_argument(2, arg); read(arg, *) reps
  allocate(source(n))
  do e = 1, n
    source(e) = mod(e - 1, 1000)
  end do
  check = 0
  do r = 1, reps
    if (op == 'reshape') then
      out = reshape(source, [rows, cols], order=[2, 1])
    else if (op == 'spread1') then
      out = spread(source(1:rows), 1, cols)
    else
      out = spread(source(1:rows), 2, cols)
    end if
    e = mod((r - 1) * 7919, n)
    check = check + out(mod(e, size(out, 1)) + 1, e / size(out, 1) + 1)
    deallocate(out)
    source(mod(r - 1, rows) + 1) = source(mod(r - 1, rows) + 1) + 1
  end do
  print '(G0)', check
end program
